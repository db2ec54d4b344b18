/*
 * Drives the damage calculator window through its fields and button, and checks the text it shows
 * against a range worked out beforehand. Calculate types a DamageCase into the window and clicks,
 * and the tests then read txtDamage. The shown value is drawn at random, so a test that compares
 * the whole text must seed the generator before each draw. The last test reaches the window
 * through the main window's menu instead.
 */
#include "core/DamageCalculation.h"
#include "core/InputHelpers.h"
#include "tools/DamageCalculator.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

// Inputs are text because they are typed as they stand. The range is held twice: expected feeds
// DamageText, while range is the literal ending looked for in the window. Calculate reads neither,
// so refusal cases leave them empty.
struct DamageCase {
    const char* attack;
    const char* defense;
    const char* landEffect;
    const char* critical;
    const char* range;
    DamageRange expected;
};

// Types the four fields as a user does and clicks "Calculate".
void Calculate(DamageCalculator& window, const DamageCase& c) {
    TypeInto(Control<QLineEdit>(&window, "txtAtk"), c.attack);
    TypeInto(Control<QLineEdit>(&window, "txtDef"), c.defense);
    TypeInto(Control<QLineEdit>(&window, "txtLE"), c.landEffect);
    TypeInto(Control<QLineEdit>(&window, "txtCritical"), c.critical);
    Click(Control<QPushButton>(&window, "cmdChart"));
}

TEST(DamageCalculatorWindow, ShowsADrawnValueAndItsRange) {
    DamageCalculator window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Damage Calculator");
    const DamageCase cases[] = {
        {"20", "10", "15", "0", "[7-9]", {7, 9}},
        {"20", "10", "15", "50", "[10-13]", {10, 13}},
        {"10", "20", "15", "0", "[1-1]", {1, 1}},  // defence above attack
        {"20", "10", "100", "0", "[1-1]", {1, 1}}, // the land takes it all
        {"200", "0", "0", "12.5", "[169-225]", {169, 225}},
    };
    for (const DamageCase& c : cases) {
        SeedRandom(11);
        ProgramRandom random;
        const QString expected = DamageText(c.expected, random);
        // Working out the expected text used up a draw, so the same seed is set again for the
        // window to draw the same value.
        SeedRandom(11);
        Calculate(window, c);
        const QString shown = Control<QLineEdit>(&window, "txtDamage")->text();
        EXPECT_EQ(shown, expected) << c.range;
        // Checks the range without relying on DamageText, which also made the expected text.
        EXPECT_TRUE(shown.endsWith(QString("  ") + c.range)) << shown.toStdString();
    }
}

TEST(DamageCalculatorWindow, EveryFieldThatIsNotAByteSaysSoAndNothingIsCalculated) {
    DamageCalculator window;
    window.show();
    window.activateWindow();
    // Qt reports a focus widget only while the application has an active window, and the last
    // check needs one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* damage = Control<QLineEdit>(&window, "txtDamage");
    Calculate(window, {"20", "10", "15", "0", "", {}});
    const QString before = damage->text();

    MessageRecorder messages;
    Calculate(window, {"x", "10", "101.5", "256", "", {}});
    // Two messages from one click show that checking goes on after the first refusal.
    EXPECT_EQ(messages.texts, (QStringList{"Invalid Input", "Invalid Input"}));
    EXPECT_EQ(damage->text(), before);
    // The last field refused, Attack, keeps the focus.
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(&window, "txtAtk"));
}

// Enter in any field calculates as "Calculate" does, refusals included; the button is the
// window's default.
TEST(DamageCalculatorWindow, EnterInAFieldCalculates) {
    DamageCalculator window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* damage = Control<QLineEdit>(&window, "txtDamage");
    EXPECT_TRUE(Control<QPushButton>(&window, "cmdChart")->isDefault());
    for (const char* field : {"txtAtk", "txtDef", "txtLE", "txtCritical"}) {
        SCOPED_TRACE(field);
        // Without this, the result of the previous pass would satisfy the check below.
        damage->clear();
        auto* typed = Control<QLineEdit>(&window, field);
        TypeInto(typed, "20");
        QTest::keyClick(typed, Qt::Key_Return);
        EXPECT_FALSE(damage->text().isEmpty());
    }

    MessageRecorder messages;
    damage->clear();
    auto* attack = Control<QLineEdit>(&window, "txtAtk");
    TypeInto(attack, "x");
    // The keypad's Enter has its own key code, apart from Key_Return. The other fields still hold
    // 20, so only Attack is refused.
    QTest::keyClick(attack, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_TRUE(damage->text().isEmpty());
}

TEST(DamageCalculatorWindow, TheMenuOpensANewFixedSizeWindowEachTime) {
    EditorState state;
    MainWindow main(state);
    main.show();
    QAction* command = main.findChild<QAction*>("mnuDamageCalculator");
    command->trigger();
    command->trigger();
    const QList<QMdiSubWindow*> windows = main.mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    for (QMdiSubWindow* sub : windows) {
        EXPECT_NE(qobject_cast<DamageCalculator*>(sub->widget()), nullptr);
        EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        EXPECT_EQ(sub->widget()->minimumSize(), sub->widget()->maximumSize());
    }
}

} // namespace
} // namespace halvard
