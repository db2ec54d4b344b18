// The questions the main window asks before edits not applied yet would be lost: on the real
// main window, answered through the recorder or on the real message box.
#include "FormDriver.h"
#include "forms/Seams.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// What the real message box of a question showed, answered by Enter.
struct EnterAnswer {
    bool asked = false;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Runs `action` with the real message box in place of the recorder, and presses Enter on the
// box as soon as it is up, as a user does who takes what the box offers. A box that Enter
// leaves open is closed with Escape, so that the test fails instead of waiting forever.
EnterAnswer PressEnterAtTheQuestion(const std::function<void()>& action) {
    // A test before may have ended the program (Exit does) while no event loop ran; Qt then
    // ends every loop started later at once, the box's too, until the program's loop has run.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const ChoiceHandler recorder = SetChoiceHandler({});
    EnterAnswer answer;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        answer.asked = true;
        answer.text = box->text();
        answer.defaultButton = box->standardButton(box->defaultButton());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
        if (box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start(10);
    action();
    poll.stop();
    SetChoiceHandler(recorder);
    return answer;
}

class UnappliedEditsTest : public Form1Fixture {};

// Enter never drops an edit: it applies the edit where the question offers Apply, and keeps it
// where the question offers only Discard and Cancel.
TEST_F(UnappliedEditsTest, EnterAtTheRealQuestionAppliesOrKeepsTheEdit) {
    Open();
    ClickTab(*form, QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 100);
    QLineEdit* defense = Text("ItemArmorDefenseTXT");
    TypeInto(defense, QStringLiteral("77"));
    ClickApply(*form);
    QByteArray applied = image;
    PokeByte(applied, ArmorOffset(100), 77);
    ASSERT_TRUE(File() == applied);

    // Undo would drop the typing.
    TypeInto(defense, QStringLiteral("78"));
    const EnterAnswer undo =
        PressEnterAtTheQuestion([&] { ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo); });
    ASSERT_TRUE(undo.asked);
    EXPECT_EQ(undo.text, QStringLiteral("Drop the changes to Elm Helm that are not applied yet?"));
    EXPECT_EQ(undo.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(defense->text(), QStringLiteral("78"));
    EXPECT_TRUE(File() == applied);

    // Closing the window would drop it.
    const EnterAnswer close = PressEnterAtTheQuestion([&] { form->close(); });
    ASSERT_TRUE(close.asked);
    EXPECT_EQ(close.text, QStringLiteral("Apply the changes to Elm Helm?"));
    EXPECT_EQ(close.defaultButton, QMessageBox::Apply);
    EXPECT_FALSE(form->isVisible());
    PokeByte(applied, ArmorOffset(100), 78);
    EXPECT_TRUE(File() == applied);
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Names are padded with spaces to their fixed length; the question and the status bar name the
// record without them.
TEST_F(UnappliedEditsTest, TheQuestionAndTheStatusBarNameRecordsWithoutTheirPadding) {
    SetEnemyName(image, 4, QStringLiteral("Mekege     "));
    SetItemName(image, 100, ItemIcon(100), QStringLiteral("Elm Helm  "));
    Open();
    const struct {
        const char* tab;
        const char* list;
        int record;
        const char* box;
        QString name;
    } cases[] = {
        {"enemy", "EnemyLST", 4, "EnemyHPTXT", "Mekege"},
        {"item", "ItemLST", 100, "ItemArmorDefenseTXT", "Elm Helm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(*form, QLatin1String(c.tab));
        ClickEntry(List(c.list), c.record);
        ASSERT_EQ(List(c.list)->item(c.record)->text().trimmed(), c.name);
        ASSERT_TRUE(List(c.list)->item(c.record)->text().endsWith(u' '));
        TypeInto(Text(c.box), QStringLiteral("77"));
        seams.choices.clear();
        seams.nextChoice = QMessageBox::Cancel;
        form->close();
        ASSERT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(seams.choices[0].text, "Apply the changes to " + c.name + "?");

        ClickApply(*form);
        EXPECT_EQ(StatusText("lblResult"), "Applied " + c.name);
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

} // namespace
} // namespace mirelle
