/*
 * Checks how a ROM reaches an outside emulator: the command line is split, the file gets a name, a
 * dialog asks for the command and F5 in the Play menu starts it. The menu tests share one fixture,
 * which gives each test its own temporary folder and settings, builds a window with a PlayTest in
 * it and gathers what PlayTest says in `messages`. A dialog's answer is prepared before the action
 * that opens the dialog, as the lines after the action already expect it to be answered.
 * StandInEmulator records its runs, and the tests read the arguments and the ROM's bytes from that
 * record.
 */
#include "PlayTest.h"
#include "GrabForLook.h"

#include "StandInEmulator.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace desktop {
namespace {

using testing_common::AnswerEmulatorDialog;
using testing_common::StandInEmulator;

// The path holds a space, an apostrophe and double quotes, so it would fall apart if it were put
// into the command before the command is split. `--rom=%f` has to stay one argument too, with the
// path right behind the equals sign.
TEST(PlayTestCommand, TheFileTakesThePlaceOfEveryPlaceholderAsOneArgument) {
    const QString file = QStringLiteral("/tmp/my roms/it's \"new\".bin");
    struct Case {
        const char* command;
        const char* program;
        QStringList arguments;
    };
    // A command of blanks only gives an empty program and no arguments: the rule that the file
    // goes last does not apply to it.
    const Case cases[] = {
        {"emu %f", "emu", {file}},
        {"\"/opt/my emu/run\" --full %f", "/opt/my emu/run", {"--full", file}},
        {"emu --rom=%f --log \"a b\"", "emu", {"--rom=" + file, "--log", "a b"}},
        // Without a placeholder the file goes last.
        {"emu -v", "emu", {"-v", file}},
        {"  ", "", {}},
    };
    for (const Case& c : cases) {
        const EmulatorCommand command = CommandForFile(QString::fromUtf8(c.command), file);
        EXPECT_EQ(command.program, QString::fromUtf8(c.program)) << c.command;
        EXPECT_EQ(command.arguments, c.arguments) << c.command;
    }
}

// The folder is dropped and a name with a suffix stays whole, `hack.v2.md` included. The system's
// suffix is added only where there is none, and an empty path gives the name `rom`.
TEST(PlayTestCommand, TheFileKeepsTheRomsNameOrGetsTheSystemsSuffix) {
    EXPECT_EQ(PlayFileName("/home/u/hack.v2.md", "bin"), "hack.v2.md");
    EXPECT_EQ(PlayFileName("/home/u/hack", "sfc"), "hack.sfc");
    EXPECT_EQ(PlayFileName("", "bin"), "rom.bin");
}

TEST(EmulatorSettingsDialog, FitsTheScreenAndTabGoesFromTheFieldToOkAndCancel) {
    EmulatorSettings dialog(QStringLiteral("mednafen %f"), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The grabbed picture is measured in device pixels, so a scaled display counts at its enlarged
    // size.
    const QSize size = dialog.grab().size();
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768);
    auto* field = dialog.findChild<QLineEdit*>("txtEmulatorCommand");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "mednafen %f");
    field->setFocus();
    // Each Tab goes to whatever has the focus at that moment, so the second one starts from the OK
    // button that the first one reached.
    for (const char* next : {"cmdOK", "cmdCancel"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    testing_common::SaveForLook(dialog, QStringLiteral("EmulatorSettings"));
}

// A main window with File and Help menus and the Play menu between them, kept in settings of
// the test's own; the ROM it runs is `rom`.
class PlayMenu : public ::testing::Test {
protected:
    // The system's temporary folder is one of the test's own while it runs, so that the folders
    // a run leaves can be seen whatever other programs put into the real one.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // Which of these variables names the temporary folder depends on the system, so all three
        // are set.
        for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
            // The old value is read before it is overwritten; a variable that was not set comes
            // back as a null array.
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, QDir::toNativeSeparators(temp.path()).toLocal8Bit());
        }
        // Stops the test if the variables had no effect, since PlayFolders would then look in a
        // folder that no run uses.
        ASSERT_EQ(QDir::cleanPath(QDir::tempPath()), QDir::cleanPath(temp.path()));
        StartWindow();
    }
    void TearDown() override {
        // The window goes while the variables still name the test's folder, so its emulators and
        // files are cleared away there.
        window.reset();
        for (const auto& [name, value] : saved) {
            // Null means the variable was not set and has to vanish again; a variable set to
            // nothing is not null and is put back empty.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    // May be called again within a test to stand for a restart: the old window goes, `play` points
    // to the new PlayTest, and the settings place stays the same, so a kept command is found
    // again.
    void StartWindow() {
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("&File"));
        QMenu* help = window->menuBar()->addMenu(QStringLiteral("&Help"));
        PlayTest::Program program;
        program.settings = place;
        // The order is the order of preference: blastem is offered before mednafen when both are
        // found.
        program.emulators = {QStringLiteral("blastem"), QStringLiteral("mednafen")};
        program.file = [this]() -> std::optional<PlayTest::PlayFile> {
            return PlayTest::PlayFile{rom, QStringLiteral("game.bin")};
        };
        program.tell = [this](const QString& text) { messages.append(text); };
        play = new PlayTest(window.get(), window->menuBar(), help, program);
        play->SetRomOpen(true);
        window->show();
    }
    // F5 in the main window, made the active one again as a closed dialog leaves it.
    void PressF5() {
        window->activateWindow();
        // The shortcut answers only in the active window, so the key has to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F5);
    }
    QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }
    // The folders of files a run made that are still there.
    QStringList PlayFolders() const {
        // Files are listed as well as folders, so a stray file of that name would also fail the
        // check for an empty list.
        return QDir(temp.path())
            .entryList({QStringLiteral("*-play-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Accepts the settings dialog with `command`. A failed check in here ends this helper only,
    // not the test that called it.
    void ChooseCommand(const QString& command) {
        const auto answer = AnswerEmulatorDialog(command);
        Item("mnuEmulatorSettings")->trigger();
        ASSERT_TRUE(answer->answered);
    }

    // The running test's name is part of the place, so no test finds a command that another one
    // chose, while a second window in the same test does.
    const SettingsPlace place{
        QStringLiteral("Corvane Tests"),
        QStringLiteral("PlayMenu %1")
            .arg(::testing::UnitTest::GetInstance()->current_test_info()->name()),
        QStringLiteral("Program")};
    QTemporaryDir temp;
    std::vector<std::pair<const char*, QByteArray>> saved;
    // The length is given because the last two bytes are no text: 14 characters and 2 bytes make
    // 16.
    QByteArray rom = QByteArray("made-up image \x01\x02", 16);
    QStringList messages;
    std::unique_ptr<QMainWindow> window;
    // Not deleted here, and not to be used once `window` is reset.
    PlayTest* play = nullptr;
};

TEST_F(PlayMenu, ThePlayMenuStandsBeforeHelpWithItsTwoItems) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    QMenu* menu = bar[1]->menu();
    EXPECT_EQ(menu->objectName(), "mnuPlay");
    EXPECT_EQ(menu->title(), "&Play");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0], Item("mnuRunEmulator"));
    EXPECT_EQ(Item("mnuRunEmulator")->text(), "&Run in Emulator");
    EXPECT_EQ(Item("mnuRunEmulator")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(menu->actions()[1], Item("mnuEmulatorSettings"));
    EXPECT_EQ(Item("mnuEmulatorSettings")->text(), "Choose &Emulator...");
    // Without a ROM there is nothing to run, but an emulator can still be chosen.
    play->SetRomOpen(false);
    EXPECT_FALSE(Item("mnuRunEmulator")->isEnabled());
    EXPECT_TRUE(Item("mnuEmulatorSettings")->isEnabled());
}

TEST_F(PlayMenu, TheFirstOfferIsTheFirstEmulatorFoundOnThePath) {
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // The search path is cut down to one empty folder, so emulators installed on the machine
    // cannot change the offers.
    qputenv("PATH", QDir::toNativeSeparators(bin.path()).toLocal8Bit());
    // A guard puts the path back even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
    // Named as the system names a program, with its suffix where it has one (.exe).
    const QString suffix = QFileInfo(QStringLiteral(STAND_IN_EMULATOR)).suffix();
    const auto install = [&](const QString& name) {
        const QString target =
            bin.filePath(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
        ASSERT_TRUE(QFile::copy(QStringLiteral(STAND_IN_EMULATOR), target));
    };

    struct Step {
        const char* install;
        const char* offered;
    };
    // The installs add up: in the last step mednafen is still there, and blastem wins because it
    // stands first in the program's list.
    for (const Step step :
         {Step{nullptr, ""}, Step{"mednafen", "mednafen %f"}, Step{"blastem", "blastem %f"}}) {
        if (step.install)
            install(QString::fromLatin1(step.install));
        // Each dialog is cancelled, so the next step gets a fresh offer and not a command kept
        // from this one.
        const auto answer = AnswerEmulatorDialog({}, false);
        Item("mnuEmulatorSettings")->trigger();
        ASSERT_TRUE(answer->answered);
        EXPECT_EQ(answer->offered, step.offered);
    }
    // Cancelled, the offer is not kept: nothing is chosen yet.
    EXPECT_EQ(play->Command(), "");
}

TEST_F(PlayMenu, TheChosenCommandIsKeptAcrossANewWindowAndCancelKeepsTheOldOne) {
    ChooseCommand("emu --full %f");
    EXPECT_EQ(play->Command(), "emu --full %f");

    StartWindow();
    EXPECT_EQ(play->Command(), "emu --full %f");
    const auto cancelled = AnswerEmulatorDialog("other %f", false);
    Item("mnuEmulatorSettings")->trigger();
    ASSERT_TRUE(cancelled->answered);
    EXPECT_EQ(cancelled->offered, "emu --full %f");
    EXPECT_EQ(play->Command(), "emu --full %f");

    // A third window reads the settings anew, which shows that the cancelled text was not stored
    // either.
    StartWindow();
    EXPECT_EQ(play->Command(), "emu --full %f");
}

TEST_F(PlayMenu, F5WithoutAnEmulatorAsksForOneFirstThenRunsTheRom) {
    StandInEmulator emulator;

    // Cancelled: nothing starts and nothing is said.
    const auto cancelled = AnswerEmulatorDialog(emulator.Command(), false);
    PressF5();
    ASSERT_TRUE(cancelled->answered);
    EXPECT_EQ(play->Running(), 0);
    EXPECT_TRUE(messages.isEmpty());

    // One key press does both: once the dialog is accepted the run goes on without a second F5.
    const auto answer = AnswerEmulatorDialog(emulator.Command());
    PressF5();
    ASSERT_TRUE(answer->answered);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The emulator runs on its own, so the test waits for it to end before reading its record and
    // looking for leftover files.
    ASSERT_TRUE(QTest::qWaitFor([&] { return play->Running() == 0; }, 20000));
    const QStringList runs = emulator.Runs();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(emulator.Copy(runs[0]), rom);
    const QStringList arguments = emulator.Arguments(runs[0]);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], QDir::toNativeSeparators(emulator.Record()));
    EXPECT_EQ(QFileInfo(arguments[1]).fileName(), "game.bin");
    EXPECT_FALSE(QFileInfo::exists(arguments[1]));
    EXPECT_EQ(PlayFolders(), QStringList());
}

TEST_F(PlayMenu, ClosingTheProgramEndsItsEmulatorsAndRemovesTheirFiles) {
    StandInEmulator emulator;
    ChooseCommand(emulator.Command());
    // Set before F5, so that the emulator is still running when the window closes.
    emulator.Hold();
    PressF5();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator.Runs().size() == 1; }, 20000));
    // With too few arguments value(1) gives an empty string, so the next check fails and nothing
    // is read out of range.
    const QString file = emulator.Arguments(emulator.Runs().front()).value(1);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(play->Running(), 1);

    window.reset();
    // Checked without waiting: the file has to be gone by the time the window's destructor
    // returns.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(PlayFolders(), QStringList());
}

TEST_F(PlayMenu, ACommandThatCannotStartSaysSoAndLeavesNothingBehind) {
    QTemporaryDir nowhere;
    const QString missing = QDir::toNativeSeparators(nowhere.filePath("no-such-emulator"));
    // The quotes keep the path in one piece if the temporary folder's name has a space.
    ChooseCommand("\"" + missing + "\" %f");

    PressF5();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The emulator could not be started: "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(missing)) << messages[0].toStdString();
    EXPECT_EQ(play->Running(), 0);
    EXPECT_EQ(PlayFolders(), QStringList());
    // A failed start does not throw the chosen command away.
    EXPECT_EQ(play->Command(), "\"" + missing + "\" %f");

    // A command left empty on purpose runs nothing either, and says how to choose one.
    messages.clear();
    ChooseCommand("");
    // With an empty command F5 asks again. Accepting the empty field brings a message, unlike
    // cancelling, which stays silent.
    const auto again = AnswerEmulatorDialog("", true);
    PressF5();
    ASSERT_TRUE(again->answered);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("No emulator is chosen")) << messages[0].toStdString();
    EXPECT_EQ(PlayFolders(), QStringList());
}

} // namespace
} // namespace desktop
