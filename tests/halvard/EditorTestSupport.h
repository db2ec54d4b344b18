#pragma once
// What the editor window tests share: the fixture image opened into an editor state, and ways
// to drive a window's controls as a user would.

#include "core/NameLists.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvard::testing_support {

// The fixture image as the open operation leaves it: resolved, names decoded and copied.
inline EditorState OpenedFixtureState() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    EXPECT_TRUE(DecodeNameTables(state));
    RefreshNameLists(state);
    state.romPath = QStringLiteral("fixture.bin");
    return state;
}

template <typename T> T* Control(const QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The top-level window of type T, such as the naming window a Rename button opened; the last
// one when there are several, nullptr when there is none.
template <typename T> T* TopLevelWindow() {
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(w))
            found = window;
    }
    return found;
}

// Replaces the field's text by typing it, key by key.
inline void TypeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

// Clicks a button with the mouse where a user would: a check box on its tick box.
inline void Click(QAbstractButton* button) {
    QPoint at = button->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        QStyleOptionButton option;
        option.initFrom(box);
        at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Clicks entry `row` of a list where a user would, after scrolling it into view as a user may.
// An entry the list cannot show whole, in a list too short for one, fails the test.
inline void ClickEntry(QListWidget* list, int row) {
    QListWidgetItem* entry = list->item(row);
    ASSERT_NE(entry, nullptr) << list->objectName().toStdString() << " has no entry " << row;
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
    list->scrollToItem(entry);
    const QRect rect = list->visualItemRect(entry);
    ASSERT_TRUE(list->viewport()->rect().contains(rect))
        << list->objectName().toStdString() << " cannot show entry " << row << ": it needs "
        << rect.height() << " px, the list shows " << list->viewport()->height() << " px";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The field loses the focus to another control of its window.
inline void Leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace halvard::testing_support
