#pragma once
// Picking an entry of a drop-down list as a user does, with the keyboard.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace halvard::testing_support {

// Opens the list's popup (F4), moves to entry `row` with the arrow keys and presses Enter. Qt
// reports such a pick (QComboBox::activated) even when the entry was the selection already.
inline void PickEntry(QComboBox* list, int row) {
    ASSERT_TRUE(list->isVisible() && list->isEnabled()) << list->objectName().toStdString();
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* popup = list->view();
    ASSERT_TRUE(popup->isVisible()) << list->objectName().toStdString();
    if (!popup->currentIndex().isValid())
        QTest::keyClick(popup, Qt::Key_Down); // to the first entry
    const int from = popup->currentIndex().row();
    for (int r = from; r < row; ++r)
        QTest::keyClick(popup, Qt::Key_Down);
    for (int r = from; r > row; --r)
        QTest::keyClick(popup, Qt::Key_Up);
    ASSERT_EQ(popup->currentIndex().row(), row) << list->objectName().toStdString();
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_EQ(list->currentIndex(), row) << list->objectName().toStdString();
}

} // namespace halvard::testing_support
