#include "core/HelpTexts.h"
#include "core/ProgramFolder.h"
#include "ui/MainWindow.h"
#include <HelpReader.h>

#include "EditorTestSupport.h"
#include "FixtureImage.h"
#include "MenuCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;

// A program folder of its own whose Data folder holds the help files a test writes.
class ReaderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(QDir(programDir.path()).mkdir("Data"));
        SetProgramFolder(programDir.path());
    }
    // The program folder setting outlives the test while the temporary directory goes with the
    // fixture, so the setting is cleared.
    void TearDown() override { SetProgramFolder({}); }

    void WriteHelpFile(const QString& name, const QByteArray& contents) {
        QFile file(programDir.filePath("Data/" + name));
        // Truncate drops the earlier text, which lets a test replace a file halfway through. A
        // failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // Opens a reader with the Help menu command and returns its child window.
    QMdiSubWindow* OpenFromMenu(MainWindow& window, const char* action) {
        window.findChild<QAction*>(QLatin1String(action))->trigger();
        // Works because a newly opened reader becomes the active child; the pointer is null if no
        // child is active.
        return window.mdiArea()->activeSubWindow();
    }

    static QString Shown(QMdiSubWindow* sub) {
        return Control<QPlainTextEdit>(sub->widget(), "Text")->toPlainText();
    }

    QTemporaryDir programDir;
};

TEST_F(ReaderWindow, HelpCommandsShowTheirFilesAndAMissingFileIsNamed) {
    // Mixed line ends are deliberate: the reader shows each as a plain newline and also adds one
    // to the last line, which has none here.
    WriteHelpFile("Users.txt", "First line\nSecond line\r\nThird line");
    WriteHelpFile("DevNotes.txt", "Notes\n");
    EditorState state;
    MainWindow window(state);
    window.show();

    QMdiSubWindow* users = OpenFromMenu(window, "mnuUsers");
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->windowTitle(), "Users");
    EXPECT_EQ(Shown(users), "First line\nSecond line\nThird line\n");
    auto* text = Control<QPlainTextEdit>(users->widget(), "Text");
    EXPECT_TRUE(text->isReadOnly());
    // The reader asks for the system's fixed font; whether the installed font calls itself
    // fixed-pitch is the desktop's business.
    EXPECT_EQ(text->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

    QMdiSubWindow* developers = OpenFromMenu(window, "mnuDevelopers");
    EXPECT_EQ(developers->windowTitle(), "Developers");
    EXPECT_EQ(Shown(developers), "Notes\n");

    QMdiSubWindow* about = OpenFromMenu(window, "mnuAbout");
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(Shown(about),
              QString("The help file %1 is missing or cannot be read.\n")
                  .arg(QDir::toNativeSeparators(programDir.filePath("Data/About.txt"))));
    // The missing file got a window too, and no command reused the window of another.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 3);
}

TEST_F(ReaderWindow, BecomingActiveAgainReadsTheFileAgainButAnEmptyFileChangesNothing) {
    WriteHelpFile("Users.txt", "Old text\n");
    WriteHelpFile("About.txt", "About\n");
    EditorState state;
    MainWindow window(state);
    window.show();
    QMdiSubWindow* users = OpenFromMenu(window, "mnuUsers");
    QMdiSubWindow* about = OpenFromMenu(window, "mnuAbout");
    ASSERT_EQ(window.mdiArea()->activeSubWindow(), about);

    WriteHelpFile("Users.txt", "New text\nand more\n");
    EXPECT_EQ(Shown(users), "Old text\n"); // not read while it stays in the background
    window.mdiArea()->setActiveSubWindow(users);
    EXPECT_EQ(Shown(users), "New text\nand more\n");

    WriteHelpFile("Users.txt", "");
    // Users is already the active child, so it has to lose that place and regain it before the
    // reader looks at the file again.
    window.mdiArea()->setActiveSubWindow(about);
    window.mdiArea()->setActiveSubWindow(users);
    EXPECT_EQ(Shown(users), "New text\nand more\n");
}

// The user guide describes the program as it is: every command a menu holds, with an image
// open, and the topics a new user asks about.
TEST(ShippedUserGuide, NamesEveryCommandOnTheMenus) {
    const QString guide = ReadHelpText(fixture::ShippedDataFolder(), HelpDocument::Users);
    ASSERT_FALSE(guide.contains("is missing or cannot be read"));
    EditorState state = OpenedFixtureState();
    MainWindow window(state);
    for (const QString& command : testing_common::MenuCommands(window.menuBar()))
        EXPECT_TRUE(guide.contains(command))
            << "the guide says nothing of " << command.toStdString();
    for (const char* topic : {"undo", "import", "export", "compare", "merge", "patch", "emulator",
                              "checksum", "Open Recent"})
        EXPECT_TRUE(guide.contains(topic, Qt::CaseInsensitive)) << topic;
    EXPECT_FALSE(guide.contains("ends at once without asking"));
}

} // namespace
} // namespace halvard
