#include "forms/FrameControls.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

// In a full field typing is refused, while editing keys and shortcuts still work.
TEST(TypingLimit, AFullFieldRefusesTypingButNotShortcuts) {
    QLineEdit box;
    LimitTyping(&box, 1);
    QTest::keyClicks(&box, QStringLiteral("34"));
    EXPECT_EQ(box.text(), QStringLiteral("3"));

    // Ctrl+A then Delete empties it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QString());

    // Ctrl+V of "2" replaces a selected "3"; Ctrl+C, Ctrl+X and Ctrl+Z work too.
    QTest::keyClicks(&box, QStringLiteral("3"));
    QApplication::clipboard()->setText(QStringLiteral("2"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2"));
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QString());
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2"));
    // The box would insert a character typed with Alt (or AltGr): that is typing.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

// Code shows a value longer than the limit whole; the user can replace it, not lengthen it.
TEST(TypingLimit, AValueShownByCodeKeepsItsLength) {
    QLineEdit box;
    LimitTyping(&box, 2);
    box.setText(QStringLiteral("255"));
    EXPECT_EQ(box.text(), QStringLiteral("255"));
    QTest::keyClicks(&box, QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("255"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("25"));
    QTest::keyClicks(&box, QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("25"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("48"));
    EXPECT_EQ(box.text(), QStringLiteral("24"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("9"));
}

TEST(TypingLimit, ADigitsOnlyFieldTakesDigitsAndEditingKeys) {
    QLineEdit box;
    LimitTyping(&box, 2);
    AcceptOnlyDigits(&box);
    QTest::keyClicks(&box, QStringLiteral("a-"));
    EXPECT_EQ(box.text(), QString());
    QTest::keyClicks(&box, QStringLiteral("1"));
    QTest::keyClicks(&box, QStringLiteral("x0"));
    EXPECT_EQ(box.text(), QStringLiteral("10"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QString());
}

} // namespace
} // namespace mirelle
