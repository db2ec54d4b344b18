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

// The field loses the focus to another control of its window.
inline void Leave(QLineEdit* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace halvard::testing_support
