// The typing filter against Qt's own line edit: a key counts as typing exactly when the line edit
// inserts its text.
#include <Typing.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace desktop {
namespace {

// One key press and the expected answer, which must hold both for IsTyping and for whether a real
// line edit takes the text.
struct KeyCase {
    const char* name;
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool typing;
};

TEST(IsTyping, CountsWhatALineEditInserts) {
    const Qt::KeyboardModifiers none;
    // The text alone does not decide: "a" counts when plain or with Alt or Meta but not with Ctrl,
    // and "@" with Ctrl and Alt together counts again. Backspace, Tab and Return carry text too,
    // but a control character, so they do not count.
    const KeyCase cases[] = {
        {"letter", Qt::Key_A, QStringLiteral("a"), none, true},
        {"capital", Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier, true},
        {"digit on the keypad", Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier, true},
        {"space", Qt::Key_Space, QStringLiteral(" "), none, true},
        {"AltGr (Ctrl+Alt) types a character", Qt::Key_At, QStringLiteral("@"),
         Qt::ControlModifier | Qt::AltModifier, true},
        {"Alt alone", Qt::Key_A, QStringLiteral("a"), Qt::AltModifier, true},
        {"Meta", Qt::Key_A, QStringLiteral("a"), Qt::MetaModifier, true},
        {"Ctrl+A", Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier, false},
        {"Ctrl+C", Qt::Key_C, QStringLiteral("c"), Qt::ControlModifier, false},
        {"Ctrl+Shift+Z", Qt::Key_Z, QStringLiteral("Z"), Qt::ControlModifier | Qt::ShiftModifier,
         false},
        {"zero-width joiner with Ctrl+Shift", Qt::Key_unknown, QString(QChar(0x200D)),
         Qt::ControlModifier | Qt::ShiftModifier, true},
        {"private use character", Qt::Key_unknown, QString(QChar(0xE000)), none, true},
        {"character beyond 16 bits", Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"), none, true},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b"), none, false},
        {"Tab", Qt::Key_Tab, QStringLiteral("\t"), none, false},
        {"Return", Qt::Key_Return, QStringLiteral("\r"), none, false},
        {"Shift alone", Qt::Key_Shift, QString(), Qt::ShiftModifier, false},
        {"arrow", Qt::Key_Left, QString(), none, false},
    };
    // Ctrl+V would paste into the box; an empty clipboard keeps it from changing the text.
    QGuiApplication::clipboard()->clear();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from the same key, text and modifiers as the press sent to the line edit below, so
        // both judge the same input.
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(IsTyping(key), c.typing);

        // A new, empty box for each case: any text in it afterwards came from this key. Shortcuts
        // such as Ctrl+A and Ctrl+C also find nothing to act on, so they leave it empty.
        QLineEdit box;
        QTest::sendKeyEvent(QTest::Press, &box, c.key, c.text, c.modifiers);
        EXPECT_EQ(!box.text().isEmpty(), c.typing)
            << "the line edit holds \"" << box.text().toStdString() << '"';
    }
}

} // namespace
} // namespace desktop
