// The main windows' conventions on a plain main window with a File menu: recent files chosen
// through the menus, dropped files, the size and place across a restart, the status bar.
#include <MainWindowConventions.h>

#include "DropFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// A failed check shows texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace desktop {
namespace {

// A main window with File > Open and File > Exit, and the conventions over it; what the
// program is asked to open and to tell is recorded.
struct TestWindow {
    explicit TestWindow(const QString& application, Qt::WindowStates firstState = {}) {
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->setObjectName(QStringLiteral("mnuFile"));
        QAction* open = file->addAction(QStringLiteral("&Open"));
        file->addAction(QStringLiteral("E&xit"));
        MainWindowConventions::Program program;
        program.settings = {QStringLiteral("Tests"), application, QStringLiteral("Window")};
        program.open = [this](const QString& path) { opened.append(path); };
        program.tell = [this](const QString& text) { told.append(text); };
        program.firstState = firstState;
        conventions = new MainWindowConventions(&window, file, open, program);
    }
    QMenu* FileMenu() { return window.findChild<QMenu*>(QStringLiteral("mnuFile")); }
    QMenu* RecentMenu() { return window.findChild<QMenu*>(QStringLiteral("mnuRecent")); }
    QStringList RecentCaptions() {
        QStringList captions;
        for (const QAction* entry : RecentMenu()->actions())
            captions.append(entry->text());
        return captions;
    }
    // File > Open Recent > entry `index`, clicked as a user clicks through the menus.
    void ChooseRecent(int index) {
        window.activateWindow();
        QMenuBar* bar = window.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(FileMenu()->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FileMenu()));
        QTest::mouseClick(FileMenu(), Qt::LeftButton, {},
                          FileMenu()->actionGeometry(RecentMenu()->menuAction()).center());
        // The submenu opens a moment after the click, as it does for a user.
        ASSERT_TRUE(QTest::qWaitFor([this] { return RecentMenu()->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(RecentMenu()));
        QAction* entry = RecentMenu()->actions().value(index);
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(RecentMenu(), Qt::LeftButton, {},
                          RecentMenu()->actionGeometry(entry).center());
    }
    QString StatusText(const char* name) {
        return window.statusBar()->findChild<QLabel*>(QLatin1String(name))->text();
    }

    QMainWindow window;
    MainWindowConventions* conventions;
    QStringList opened;
    QStringList told;
};

class Conventions : public ::testing::Test {
protected:
    QString Write(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // A name of its own for each test's settings.
    static QString Application() {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    QTemporaryDir dir;
};

TEST_F(Conventions, OpenRecentListsTheLastEightRomsNewestFirstAndOpensTheChosenOne) {
    QStringList roms;
    for (int i = 0; i < 9; ++i)
        roms.append(Write(QStringLiteral("rom%1.bin").arg(i)));
    roms.append(Write(QStringLiteral("Tom & Jerry.bin")));
    {
        TestWindow first(Application());
        first.window.show();
        // "Open &Recent" follows "&Open", and has nothing to offer yet.
        const QList<QAction*> items = first.FileMenu()->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[1], first.RecentMenu()->menuAction());
        EXPECT_EQ(items[1]->text(), "Open &Recent");
        EXPECT_FALSE(items[1]->isEnabled());

        for (const QString& rom : roms)
            first.conventions->FileOpened(rom);
        // Opened again, by another spelling of its name: it moves up, and is listed once.
        first.conventions->FileOpened(dir.filePath("sub/../rom4.bin"));
        EXPECT_TRUE(items[1]->isEnabled());
        first.window.close();
    }

    // The list is the user's: a new window (the program's next run) shows it.
    TestWindow window(Application());
    window.window.show();
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    EXPECT_EQ(window.RecentCaptions(),
              (QStringList{"&1 " + folder + "rom4.bin", "&2 " + folder + "Tom && Jerry.bin",
                           "&3 " + folder + "rom8.bin", "&4 " + folder + "rom7.bin",
                           "&5 " + folder + "rom6.bin", "&6 " + folder + "rom5.bin",
                           "&7 " + folder + "rom3.bin", "&8 " + folder + "rom2.bin"}));

    window.ChooseRecent(1);
    EXPECT_EQ(window.opened, QStringList{roms[9]});
    EXPECT_TRUE(window.told.isEmpty());

    // A file deleted since is not opened: it leaves the list, and the user is told why.
    ASSERT_TRUE(QFile::remove(roms[8]));
    window.ChooseRecent(2);
    EXPECT_EQ(window.opened, QStringList{roms[9]});
    EXPECT_EQ(window.told, QStringList{"\"" + QDir::toNativeSeparators(roms[8]) +
                                       "\" no longer exists, so it has been removed from the "
                                       "recent files."});
    EXPECT_EQ(window.RecentCaptions().size(), 7);
    EXPECT_EQ(window.RecentCaptions().at(2), "&3 " + folder + "rom7.bin");
    EXPECT_EQ(RecentFiles({QStringLiteral("Tests"), Application(), QStringLiteral("Window")})
                  .Paths()
                  .size(),
              7);
}

// Only one local file is opened: a folder, two files or a web address are refused by the drag
// already, so the user sees that the window does not take them.
TEST_F(Conventions, AFileDroppedOnTheWindowIsOpenedThroughTheProgram) {
    const QString rom = Write(QStringLiteral("game.bin"));
    const QString other = Write(QStringLiteral("other.bin"));
    const struct {
        const char* name;
        QList<QUrl> urls;
        bool opens;
    } cases[] = {
        {"one file", {QUrl::fromLocalFile(rom)}, true},
        {"a folder", {QUrl::fromLocalFile(dir.path())}, false},
        {"two files", {QUrl::fromLocalFile(rom), QUrl::fromLocalFile(other)}, false},
        {"a web address", {QUrl(QStringLiteral("https://example.invalid/game.bin"))}, false},
        {"no address", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window(Application());
        window.window.show();
        const DropOutcome outcome = DropUrls(&window.window, c.urls);
        EXPECT_EQ(outcome.entered, c.opens);
        EXPECT_EQ(outcome.dropped, c.opens);
        EXPECT_TRUE(window.opened.isEmpty()); // not while the drop is still going on
        QCoreApplication::processEvents();
        EXPECT_EQ(window.opened, c.opens ? QStringList{rom} : QStringList());
    }
}

TEST_F(Conventions, TheWindowComesBackWithTheSizeAndPlaceItWasClosedWith) {
    const QRect place(40, 50, 420, 300);
    {
        TestWindow first(Application(), Qt::WindowMaximized);
        first.conventions->ShowWindow(); // nothing remembered yet: the program's first state
        EXPECT_TRUE(first.window.isMaximized());
        first.window.showNormal();
        first.window.setGeometry(place);
        first.window.close();
    }
    {
        TestWindow second(Application(), Qt::WindowMaximized);
        second.conventions->ShowWindow();
        EXPECT_FALSE(second.window.isMaximized());
        EXPECT_EQ(second.window.geometry(), place);
        second.window.showMaximized();
        second.window.close();
    }
    TestWindow third(Application());
    third.conventions->ShowWindow();
    EXPECT_TRUE(third.window.isMaximized());
}

TEST_F(Conventions, TheStatusBarShowsTheOpenFileAndTheLastResult) {
    TestWindow window(Application());
    window.window.resize(600, 300);
    window.window.show();
    const int widthBefore = window.window.minimumSizeHint().width();
    EXPECT_EQ(window.window.statusBar()->objectName(), "statusBar");

    const QString rom = Write(QStringLiteral("game.bin"));
    window.conventions->FileOpened(rom);
    window.conventions->ShowResult(QStringLiteral("Saved"));
    EXPECT_EQ(window.StatusText("lblRomPath"), QDir::toNativeSeparators(rom));
    EXPECT_EQ(window.StatusText("lblResult"), "Saved");

    // A path longer than the window is shortened in the middle; it never widens the window.
    const QString deep = dir.path() + QStringLiteral("/folder").repeated(100) + "/game.bin";
    window.conventions->FileOpened(deep);
    EXPECT_EQ(window.window.minimumSizeHint().width(), widthBefore);
    const QString shown = window.StatusText("lblRomPath");
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("game.bin")) << shown.toStdString();

    // A result speaks of the file open when it was shown: another file, no file, an undo or a
    // redo takes it away.
    EXPECT_EQ(window.StatusText("lblResult"), "");
    window.conventions->ShowResult(QStringLiteral("Saved"));
    window.conventions->FileClosed();
    EXPECT_EQ(window.StatusText("lblRomPath"), "");
    EXPECT_EQ(window.StatusText("lblResult"), "");
    window.conventions->ShowResult(QStringLiteral("Applied"));
    window.conventions->ClearResult();
    EXPECT_EQ(window.StatusText("lblResult"), "");
}

} // namespace
} // namespace desktop
