#include "FormDriver.h"
#include "StandInEmulator.h"
#include "ui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
using testing_common::AnswerEmulatorDialog;
using testing_common::StandInEmulator;

// Play > Run in Emulator over the open fixture ROM, the emulator chosen through the menu.
class RunInEmulator : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        Open();
        ChooseCommand(emulator.Command());
    }
    void ChooseCommand(const QString& command) {
        // The answer is prepared before the menu item opens the dialog, and its flag is read only
        // once the menu call has returned.
        const auto answer = AnswerEmulatorDialog(command);
        ChooseMenuItem(*form, Find<QMenu>("mnuPlay"), Find<QAction>("mnuEmulatorSettings"));
        ASSERT_TRUE(answer->answered);
    }
    void PressF5() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The key goes to the widget that has the focus, as a real key press would, so F5 has to
        // work from inside a text box too.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), Qt::Key_F5);
    }

    StandInEmulator emulator;
};

TEST_F(RunInEmulator, F5RunsACopyOfTheFileAsAppliedAndLeavesTheFileAlone) {
    ClickTab(*form, QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 100);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
    ClickApply(*form);
    ClickEntry(List("ItemLST"), 101);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("55")); // not applied
    const QByteArray applied = File();
    ASSERT_EQ(applied[ArmorOffset(100)], 77);

    PressF5();
    // The emulator runs as a process of its own, so the test polls for up to 20 seconds. It waits
    // for one recorded run and for the file named by that run's argument 1 to be gone again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList runs = emulator.Runs();
            return runs.size() == 1 && !QFileInfo::exists(emulator.Arguments(runs[0]).value(1));
        },
        20000));
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join('\n').toStdString();
    const QString run = emulator.Runs().front();
    EXPECT_TRUE(emulator.Copy(run) == applied);
    EXPECT_EQ(QFileInfo(emulator.Arguments(run).value(1)).fileName(), QFileInfo(path).fileName());
    EXPECT_TRUE(File() == applied);
    EXPECT_TRUE(form->Rom().IsOpen());
    // The 55 typed for item 101 is in neither the copy nor the file, yet it must still stand in
    // its box after the run.
    EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("55"));
}

TEST_F(RunInEmulator, AMissingEmulatorIsNamedAndNothingChanges) {
    QTemporaryDir nowhere;
    // The path lies in a new, empty temporary folder, so no program can be there. Choosing it
    // replaces the command that setup entered.
    const QString missing = QDir::toNativeSeparators(nowhere.filePath("gone"));
    ChooseCommand("\"" + missing + "\" %f");
    const QByteArray before = File();

    PressF5();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].startsWith("The emulator could not be started: "))
        << MessageTexts()[0].toStdString();
    EXPECT_TRUE(MessageTexts()[0].contains(missing));
    EXPECT_TRUE(File() == before);
    EXPECT_TRUE(emulator.Runs().isEmpty());
}

} // namespace
} // namespace mirelle
