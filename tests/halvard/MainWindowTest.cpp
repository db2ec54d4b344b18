#include "ui/MainWindow.h"
#include "GrabForLook.h"
#include "forms/EditHistory.h"
#include "forms/FileDialogs.h"
#include "forms/Messages.h"
#include "ui/SelectFile.h"

#include "core/LayoutExport.h"
#include "core/ProgramFolder.h"
#include "core/Shops.h"
#include "core/StartUp.h"

#include "DropFiles.h"
#include "FixtureImage.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace halvard {
namespace {

// Records every message instead of showing it; a question is answered with `answer`.
struct MessageRecorder {
    MessageRecorder() {
        SetMessageHandler(
            [this](const QString& text, QMessageBox::Icon, QMessageBox::StandardButtons buttons) {
                texts.push_back(text);
                return buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
            });
    }
    ~MessageRecorder() { SetMessageHandler({}); }
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with a copy of the shipped Data folder, a ROM folder with a good image, an
// SMD dump, a broken image and a file of another kind, and the main window over a started-up
// editor state.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programDir.isValid() && romDir.isValid());
        QDir(programDir.path()).mkdir("Data");
        const QDir source(fixture::ShippedDataFolder());
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), programDir.filePath("Data/" + name));
        SetProgramFolder(programDir.path());
        SetUserDataFolder(userDir.filePath("user"));
        QString error;
        ASSERT_TRUE(LoadStartUpData(state, &error)) << error.toStdString();
        state.defaultPath = romDir.path();

        goodPath = Write("game.bin", fixture::BuildImage());
        smdPath = Write("dump.SMD", RomImage(0x200200, 0x3C));
        Write("broken.bin", RomImage(100, 0));
        Write("notes.txt", RomImage(10, 0x41));
        QDir(romDir.path()).mkpath("sub.bin/inner");
        Write("sub.bin/inner/other.bin", fixture::BuildImage());

        // No recent files and no remembered window from an earlier test.
        QSettings(QSettings::UserScope, "Corvane", "HalvardEdit").clear();
        window = std::make_unique<MainWindow>(state);
        window->show();
    }
    void TearDown() override {
        window.reset();
        SetProgramFolder({});
        SetUserDataFolder({});
    }
    QString Write(const QString& name, const RomImage& image) {
        const QString path = QDir::toNativeSeparators(romDir.filePath(name));
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }
    // A change to the image as an editor window makes it: one step of the undo history.
    void Edit(std::size_t offset, std::uint8_t value) {
        const UserStep step(state);
        WriteImageByte(state.image, offset, value);
    }
    // Makes the main window the active one, so that its shortcuts work as they do for a user.
    void Activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QMenu* Menu(const char* name) { return window->findChild<QMenu*>(name); }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    bool MenuEnabled(const char* name) { return Menu(name)->menuAction()->isEnabled(); }
    // The open file as the user sees it: the recent files and a drop name it with `/`, the
    // fixture's paths and the open dialog in the system's own spelling.
    QString OpenFile() const { return QDir::toNativeSeparators(state.romPath); }

    SelectFile* OpenDialog() {
        Action("mnuOpenRom")->trigger();
        auto* dialog = window->findChild<SelectFile*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static QListWidget* List(SelectFile* dialog, const char* name) {
        return dialog->findChild<QListWidget*>(name);
    }
    static QPushButton* Button(SelectFile* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(name);
    }
    static void SelectFileEntry(SelectFile* dialog, const QString& name) {
        const auto items = List(dialog, "File1")->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        List(dialog, "File1")->setCurrentItem(items.front());
    }
    // Lets the dialog's deferred deletion run.
    static void ProcessDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir programDir;
    QTemporaryDir romDir;
    QTemporaryDir userDir; // holds the user's own data folder
    EditorState state;
    QString goodPath;
    QString smdPath;
    std::unique_ptr<MainWindow> window;
};

struct MenuEntry {
    const char* name; // nullptr for a separator
    const char* text;
};
struct ExpectedMenu {
    const char* name;
    const char* title;
    bool enabledAtStart;
    std::vector<MenuEntry> entries;
};

TEST_F(MainWindowTest, MenusHoldEveryItemWithItsCaptionAccessKeyAndSeparators) {
    EXPECT_EQ(window->objectName(), "MainWindow");
    EXPECT_EQ(window->windowHandle()->title(), "HalvardEdit");
    const ExpectedMenu menus[] = {
        {"mnuFile",
         "&File",
         true,
         {{"mnuOpenRom", "&Open Rom"},
          {"mnuRecent", "Open &Recent"},
          {"mnuSaveRom", "&Save Rom"},
          {"mnuExportTables", "Export &Tables..."},
          {"mnuExportLayout", "Export &Layout..."},
          {"mnuImportTables", "&Import Tables..."},
          {"mnuCompare", "&Compare With..."},
          {"mnuMerge", "&Merge With..."},
          {nullptr, ""},
          {"mnuCreatePatch", "Create &Patch..."},
          {"mnuApplyPatch", "&Apply Patch..."},
          {nullptr, ""},
          {"mnuExit", "E&xit"}}},
        {"mnuEdit",
         "&Edit",
         false,
         {{"mnuUndo", "&Undo"},
          {"mnuRedo", "&Redo"},
          {nullptr, ""},
          {"mnuCharacterStartData", "Character Start &Data"},
          {"mnuCharacterStats", "Character S&tats"},
          {"mnuExpandStatTable", "E&xpand Stat Table"},
          {nullptr, ""},
          {"mnuClass", "&Class"},
          {"mnuLevels", "&Levels"},
          {"mnuPromotions", "&Promotions"},
          {nullptr, ""},
          {"mnuMonsters", "M&onsters"},
          {nullptr, ""},
          {"mnuItems", "&Items"},
          {"mnuShops", "&Shops"},
          {nullptr, ""},
          {"mnuSpells", "Sp&ells"},
          {"mnuSpecial", "&Misc"}}},
        {"mnuEditNames",
         "Edit &Names",
         false,
         {{"mnuNameItemsClass", "&Items && Class"},
          {"mnuNameSpellsHeroesMonsters", "&Spells, Heroes && Monsters"}}},
        {"mnuView", "&View", false, {{"mnuTables", "&Tables..."}}},
        {"mnuMisc",
         "&Misc",
         false,
         {{"mnuStatCalculator", "&Stat Calculator"},
          {"mnuDamageCalculator", "&Damage Calculator"},
          {"mnuFixPointers", "&Fix Pointers"},
          {"mnuUpdateChecksum", "Update &Checksum"}}},
        {"mnuConvert", "&Convert", false, {{"mnuSmdToBin", "&SMD -> BIN"}}},
        {"mnuPlay",
         "&Play",
         true,
         {{"mnuRunEmulator", "&Run in Emulator"}, {"mnuEmulatorSettings", "Choose &Emulator..."}}},
        {"mnuHelp",
         "&Help",
         true,
         {{"mnuUsers", "&Users"},
          {"mnuDevelopers", "&Developers"},
          {nullptr, ""},
          {"mnuAbout", "&About"}}},
    };

    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 8);
    for (std::size_t m = 0; m < std::size(menus); ++m) {
        const ExpectedMenu& expected = menus[m];
        QMenu* menu = bar[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), expected.name);
        EXPECT_EQ(menu->title(), expected.title);
        EXPECT_EQ(menu->menuAction()->isEnabled(), expected.enabledAtStart) << expected.name;

        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.entries.size())) << expected.name;
        for (std::size_t i = 0; i < expected.entries.size(); ++i) {
            const MenuEntry& entry = expected.entries[i];
            QAction* action = actions[static_cast<qsizetype>(i)];
            if (!entry.name) {
                EXPECT_TRUE(action->isSeparator()) << expected.name << " entry " << i;
                continue;
            }
            EXPECT_EQ(action->objectName(), entry.name);
            EXPECT_EQ(action->text(), entry.text) << entry.name;
            // "Fix Pointers" is there but never shown (an invisible action counts as disabled).
            const bool shown = std::string(entry.name) != "mnuFixPointers";
            EXPECT_EQ(action->isVisible(), shown) << entry.name;
            // Undo and Redo have nothing to take back or bring again before an edit; a patch is
            // made from, a compare made with and tables imported into an open image only; no
            // image was opened yet.
            const std::string name = entry.name;
            const bool enabled = shown && name != "mnuUndo" && name != "mnuRedo" &&
                                 name != "mnuCreatePatch" && name != "mnuCompare" &&
                                 name != "mnuMerge" && name != "mnuImportTables" &&
                                 name != "mnuRecent" && name != "mnuRunEmulator";
            EXPECT_EQ(action->isEnabled(), enabled) << entry.name;
        }
    }

    // Every File item has an access key of its own.
    QSet<QChar> keys;
    for (const QAction* action : Menu("mnuFile")->actions()) {
        const qsizetype amp = action->text().indexOf('&');
        if (action->isSeparator())
            continue;
        ASSERT_GE(amp, 0) << action->objectName().toStdString();
        EXPECT_FALSE(keys.contains(action->text().at(amp + 1).toLower()))
            << action->text().toStdString();
        keys.insert(action->text().at(amp + 1).toLower());
    }
}

TEST_F(MainWindowTest, CtrlOOpensTheOpenDialogAndCtrlSSaves) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(goodPath));
    Edit(fixture::kItemTable + 4, 3);
    Activate();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.texts, QStringList{message::kSaved});
    EXPECT_EQ(ReadFile(goodPath),
              QByteArray(reinterpret_cast<const char*>(state.image.data()), 0x200000));

    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    auto* dialog = window->findChild<SelectFile*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
}

QString StatusText(const MainWindow& window, const char* name) {
    return window.statusBar()->findChild<QLabel*>(QLatin1String(name))->text();
}

// Open Recent and a file dropped on the window open through the open operation, with its
// messages; the status bar shows the open file and what the last command did.
TEST_F(MainWindowTest, RecentFilesAndDroppedFilesOpenAsTheDialogDoes) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(smdPath));
    ASSERT_TRUE(window->openRom(goodPath));
    EXPECT_EQ(StatusText(*window, "lblRomPath"), goodPath);
    QMenu* recent = Menu("mnuRecent");
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + goodPath);
    EXPECT_EQ(recent->actions()[1]->text(), "&2 " + smdPath);

    Action("mnuRecent_1")->trigger();
    EXPECT_EQ(OpenFile(), smdPath);
    EXPECT_TRUE(state.unconvertedSmd);
    EXPECT_EQ(StatusText(*window, "lblRomPath"), smdPath);
    EXPECT_TRUE(messages.texts.isEmpty());

    const QString broken = romDir.filePath("broken.bin");
    const DropOutcome droppedBroken = DropFile(window.get(), broken);
    EXPECT_TRUE(droppedBroken.entered && droppedBroken.dropped);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts, QStringList{message::OpenFailed(broken)});
    EXPECT_EQ(OpenFile(), smdPath);

    DropFile(window.get(), goodPath);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenFile(), goodPath);
    EXPECT_FALSE(state.unconvertedSmd);
    EXPECT_TRUE(MenuEnabled("mnuEdit"));
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + goodPath);

    EXPECT_EQ(StatusText(*window, "lblResult"), "");
    Action("mnuUpdateChecksum")->trigger();
    EXPECT_EQ(StatusText(*window, "lblResult"), "Checksum updated");
    Action("mnuSaveRom")->trigger();
    EXPECT_EQ(StatusText(*window, "lblResult"), "Saved");
    // The status bar comes in addition to the messages.
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_TRUE(messages.texts[1].startsWith("The checksum at 0x18E was "))
        << messages.texts[1].toStdString();
    EXPECT_EQ(messages.texts[2], message::kSaved);
}

// Opening another image, from the Open dialog, the recent files or a drop, asks about unsaved
// work first, as closing does: Cancel keeps the edited image, No opens the other one.
TEST_F(MainWindowTest, OpeningAnotherImageAsksAboutUnsavedWork) {
    const std::function<void()> opens[] = {
        [&] {
            Activate();
            QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        },
        [&] { Action("mnuRecent_1")->trigger(); },
        [&] {
            DropFile(window.get(), smdPath);
            QCoreApplication::processEvents();
        },
    };
    window->show();
    for (const auto& open : opens) {
        {
            MessageRecorder discard; // the edit of the round before
            discard.answer = QMessageBox::No;
            ASSERT_TRUE(window->openRom(smdPath));
            ASSERT_TRUE(window->openRom(goodPath));
        }
        Edit(5, 0xEE);
        const RomImage edited = state.image;
        MessageRecorder messages;
        messages.answer = QMessageBox::Cancel;
        open();
        EXPECT_EQ(messages.texts, QStringList{message::kSavePrompt});
        EXPECT_EQ(OpenFile(), goodPath);
        EXPECT_TRUE(state.image == edited);
        EXPECT_EQ(window->findChild<SelectFile*>(), nullptr); // no Open dialog either
    }
    MessageRecorder messages;
    messages.answer = QMessageBox::No;
    DropFile(window.get(), smdPath);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts, QStringList{message::kSavePrompt});
    EXPECT_EQ(OpenFile(), smdPath);
}

// The window comes back at the size and place it was closed with, maximised the first time.
TEST_F(MainWindowTest, TheWindowsSizeAndPlaceAreKeptAcrossARestart) {
    window.reset();
    QSettings(QSettings::UserScope, "Corvane", "HalvardEdit").clear();
    window = std::make_unique<MainWindow>(state);
    window->showWindow();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    const QRect place(30, 40, 640, 480);
    window->setGeometry(place);
    window->close();

    window = std::make_unique<MainWindow>(state);
    window->showWindow();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), place);
}

TEST_F(MainWindowTest, EditorMenusFollowTheOpenFile) {
    MessageRecorder messages;
    const char* editorMenus[] = {"mnuEdit", "mnuEditNames", "mnuView", "mnuMisc"};
    for (const char* name : editorMenus)
        EXPECT_FALSE(MenuEnabled(name)) << name;
    EXPECT_FALSE(MenuEnabled("mnuConvert"));

    ASSERT_TRUE(window->openRom(goodPath));
    for (const char* name : editorMenus)
        EXPECT_TRUE(MenuEnabled(name)) << name;
    EXPECT_TRUE(MenuEnabled("mnuConvert"));
    EXPECT_TRUE(Action("mnuCreatePatch")->isEnabled());
    EXPECT_TRUE(Action("mnuImportTables")->isEnabled());
    EXPECT_TRUE(Action("mnuRunEmulator")->isEnabled());

    // A failed open changes nothing.
    EXPECT_FALSE(window->openRom(romDir.filePath("broken.bin")));
    EXPECT_EQ(messages.texts, QStringList{message::kIncompatible});
    EXPECT_EQ(state.romPath, goodPath);
    for (const char* name : editorMenus)
        EXPECT_TRUE(MenuEnabled(name)) << name;

    // An unconverted dump: only the converter may work on it.
    ASSERT_TRUE(window->openRom(smdPath));
    for (const char* name : editorMenus)
        EXPECT_FALSE(MenuEnabled(name)) << name;
    EXPECT_TRUE(MenuEnabled("mnuConvert"));
    EXPECT_FALSE(Action("mnuCreatePatch")->isEnabled());
    EXPECT_FALSE(Action("mnuImportTables")->isEnabled());
    EXPECT_FALSE(Action("mnuRunEmulator")->isEnabled());

    ASSERT_TRUE(window->openRom(goodPath));
    for (const char* name : editorMenus)
        EXPECT_TRUE(MenuEnabled(name)) << name;
}

TEST_F(MainWindowTest, OpenDialogListsTheDefaultFolderAndOpensTheChosenFile) {
    MessageRecorder messages;
    SelectFile* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Select File");
    EXPECT_EQ(QDir(dialog->folder()), QDir(romDir.path()));
    EXPECT_TRUE(Button(dialog, "cmdOpen")->isDefault());
    EXPECT_EQ(Button(dialog, "cmdDefault")->text(), "Set As Default Path");
    EXPECT_EQ(Button(dialog, "cmdCancel")->text(), "Cancel");

    QStringList files;
    for (int i = 0; i < List(dialog, "File1")->count(); ++i)
        files.push_back(List(dialog, "File1")->item(i)->text());
    EXPECT_EQ(files, (QStringList{"broken.bin", "dump.SMD", "game.bin"}));

    SelectFileEntry(dialog, "game.bin");
    QTest::mouseClick(Button(dialog, "cmdOpen"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.romPath, goodPath);
    EXPECT_EQ(state.romPath, QDir::toNativeSeparators(state.romPath));
    EXPECT_TRUE(MenuEnabled("mnuEdit"));
    ProcessDeferredDeletes();
    EXPECT_EQ(window->findChild<SelectFile*>(), nullptr);
}

TEST_F(MainWindowTest, AFailedOpenKeepsTheDialogAndTheEditorState) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(goodPath));
    state.image[0x200] = 0x77;
    const RomImage edited = state.image;

    SelectFile* dialog = OpenDialog();
    // "Open" with nothing selected.
    List(dialog, "File1")->setCurrentItem(nullptr);
    QTest::mouseClick(Button(dialog, "cmdOpen"), Qt::LeftButton);
    // A file too short to be an image.
    SelectFileEntry(dialog, "broken.bin");
    QTest::mouseClick(Button(dialog, "cmdOpen"), Qt::LeftButton);
    // A file deleted after the list was shown.
    QFile::remove(smdPath);
    SelectFileEntry(dialog, "dump.SMD");
    QTest::mouseClick(Button(dialog, "cmdOpen"), Qt::LeftButton);

    // Tabbing into a file list gives its first entry the focus frame without selecting it:
    // Enter then opens nothing either.
    dialog->showFolder(romDir.filePath("sub.bin/inner"));
    QListWidget* file1 = List(dialog, "File1");
    QApplication::setActiveWindow(dialog);
    file1->setFocus(Qt::TabFocusReason);
    ASSERT_NE(file1->currentItem(), nullptr);
    ASSERT_TRUE(file1->selectedItems().isEmpty());
    QTest::keyClick(file1, Qt::Key_Return);

    EXPECT_EQ(messages.texts, (QStringList{message::kChooseFileFirst, message::kIncompatible,
                                           message::kIncompatible, message::kChooseFileFirst}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.romPath, goodPath);
    EXPECT_TRUE(state.image == edited);

    QTest::mouseClick(Button(dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.romPath, goodPath);
}

TEST_F(MainWindowTest, DoubleClickInTheFileListOpensAndSubfoldersCanBeChosen) {
    MessageRecorder messages;
    SelectFile* dialog = OpenDialog();
    QListWidget* dir1 = List(dialog, "Dir1");
    // A folder named like an image is a folder: it is listed in Dir1, not in File1.
    EXPECT_TRUE(List(dialog, "File1")->findItems("sub.bin", Qt::MatchExactly).isEmpty());
    const auto sub = dir1->findItems("sub.bin", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    dir1->setCurrentItem(sub.front());
    EXPECT_EQ(QDir(dialog->folder()), QDir(romDir.filePath("sub.bin")));
    EXPECT_EQ(List(dialog, "File1")->count(), 0);

    dialog->showFolder(romDir.filePath("sub.bin/inner"));
    QListWidget* file1 = List(dialog, "File1");
    ASSERT_EQ(file1->count(), 1);
    const QRect rect = file1->visualItemRect(file1->item(0));
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_EQ(state.romPath, QDir::toNativeSeparators(romDir.filePath("sub.bin/inner/other.bin")));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowTest, SetAsDefaultPathWritesTheChosenFolder) {
    MessageRecorder messages;
    SelectFile* dialog = OpenDialog();
    dialog->showFolder(romDir.filePath("sub.bin"));
    QTest::mouseClick(Button(dialog, "cmdDefault"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(ReadFile(programDir.filePath("Data/Defaultpath.txt")),
              QDir::toNativeSeparators(romDir.filePath("sub.bin")).toLocal8Bit() + "\n");
    EXPECT_TRUE(dialog->isVisible());

    // Without a Data folder to write into, the choice goes to the user's own folder.
    QDir(programDir.filePath("Data")).removeRecursively();
    dialog->showFolder(romDir.path());
    QTest::mouseClick(Button(dialog, "cmdDefault"), Qt::LeftButton);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(ReadFile(userDir.filePath("user/Defaultpath.txt")),
              QDir::toNativeSeparators(romDir.path()).toLocal8Bit() + "\n");

    // When that cannot be written either, the user is told so.
    QDir(userDir.filePath("user")).removeRecursively();
    QFile blocker(userDir.filePath("user"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QTest::mouseClick(Button(dialog, "cmdDefault"), Qt::LeftButton);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("Defaultpath.txt"));
}

// The folder of the image opened last comes first, then the default folder, then the user's
// home; the program's own folder holds no images and is never offered.
TEST_F(MainWindowTest, OpenDialogStartsBesideTheLastImageElseInTheDefaultFolderElseAtHome) {
    MessageRecorder messages;
    const QString inner = romDir.filePath("sub.bin/inner");
    const struct {
        const char* name;
        QString opened; // the image opened before, if any
        QString defaultPath;
        QString start;
    } cases[] = {
        {"last image", inner + "/other.bin", romDir.path(), inner},
        {"default folder", {}, inner, inner},
        {"default folder gone", {}, romDir.filePath("no-longer-there"), QDir::homePath()},
        {"no default folder", {}, {}, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.romPath.clear();
        if (!c.opened.isEmpty()) {
            ASSERT_TRUE(window->openRom(c.opened));
        }
        state.defaultPath = c.defaultPath;
        SelectFile* dialog = OpenDialog();
        EXPECT_EQ(QDir(dialog->folder()), QDir(c.start));
        EXPECT_NE(QDir(dialog->folder()), QDir(programDir.path()));
        delete dialog;
    }
}

TEST_F(MainWindowTest, SaveWritesTheImageAndSaysSo) {
    MessageRecorder messages;
    Action("mnuSaveRom")->trigger();
    EXPECT_TRUE(messages.texts.isEmpty()); // nothing open: nothing done, nothing shown

    ASSERT_TRUE(window->openRom(goodPath));
    Edit(fixture::kItemTable + 4, 3);
    Action("mnuSaveRom")->trigger();
    EXPECT_EQ(messages.texts, QStringList{message::kSaved});
    EXPECT_EQ(ReadFile(goodPath),
              QByteArray(reinterpret_cast<const char*>(state.image.data()), 0x200000));
}

TEST_F(MainWindowTest, SaveRefusesAnUnconvertedDumpAndReportsWriteFailures) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(smdPath));
    const QByteArray dump = ReadFile(smdPath);
    Action("mnuSaveRom")->trigger();
    ASSERT_EQ(messages.texts, QStringList{message::kConvertBeforeSaving});
    EXPECT_EQ(ReadFile(smdPath), dump);

    messages.texts.clear();
    ASSERT_TRUE(window->openRom(goodPath));
    state.romPath = romDir.filePath("sub.bin"); // a folder: the save cannot write there
    messages.answer = QMessageBox::Yes;         // not the file opened: overwrite it all the same
    Action("mnuSaveRom")->trigger();
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[0], message::ChangedOnDisk(state.romPath));
    EXPECT_NE(messages.texts[1], message::kSaved);
    EXPECT_TRUE(messages.texts[1].contains(QDir::toNativeSeparators(state.romPath)));
}

// Before a save writes over the open file it checks that no other program has changed the file
// since it was opened or last saved; if one has, the user decides. Every byte counts, so a
// change that keeps the size and the modification time is caught too.
TEST_F(MainWindowTest, SaveAsksBeforeOverwritingAFileChangedByAnotherProgram) {
    MessageRecorder messages;
    RomImage other = fixture::BuildImage();
    other[0x300] ^= 0xFF;
    RomImage lastByte = fixture::BuildImage();
    lastByte.back() ^= 0x01;
    RomImage longer = fixture::BuildImage();
    longer.push_back(0);
    RomImage shorter = fixture::BuildImage();
    shorter.pop_back();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"other bytes, same size and time",
         [&] {
             const QDateTime time = QFileInfo(goodPath).lastModified();
             Write("game.bin", other);
             QFile file(goodPath);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
         }},
        {"one bit of the last byte", [&] { Write("game.bin", lastByte); }},
        {"longer", [&] { Write("game.bin", longer); }},
        {"shorter", [&] { Write("game.bin", shorter); }},
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(goodPath)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("game.bin", fixture::BuildImage());
        ASSERT_TRUE(window->openRom(goodPath));
        Edit(fixture::kItemTable + 4, 3);
        c.change();
        const bool exists = QFile::exists(goodPath);
        const QByteArray before = ReadFile(goodPath);
        messages.texts.clear();
        messages.answer = QMessageBox::No;

        Action("mnuSaveRom")->trigger();

        EXPECT_EQ(messages.texts, QStringList{message::ChangedOnDisk(goodPath)});
        EXPECT_EQ(QFile::exists(goodPath), exists);
        EXPECT_EQ(ReadFile(goodPath), before);
    }

    // Yes writes; what was saved is then the reference, so the next save asks nothing.
    const QByteArray edited(reinterpret_cast<const char*>(state.image.data()),
                            static_cast<qsizetype>(state.image.size()));
    messages.texts.clear();
    messages.answer = QMessageBox::Yes;
    Action("mnuSaveRom")->trigger();
    EXPECT_EQ(messages.texts, (QStringList{message::ChangedOnDisk(goodPath), message::kSaved}));
    EXPECT_EQ(ReadFile(goodPath), edited);
    messages.texts.clear();
    Action("mnuSaveRom")->trigger();
    EXPECT_EQ(messages.texts, QStringList{message::kSaved});
}

// The open of an unedited image clears two pointer slots in memory only; the file is still as
// it was opened, so the save asks nothing.
TEST_F(MainWindowTest, SaveAsksNothingAfterTheOpenRepairedThePointerTable) {
    MessageRecorder messages;
    RomImage unedited = fixture::BuildImage();
    WriteRomPointer(unedited, rom::kStatBlockPointerTable + 4 * 30, 0x1EE7BE);
    Write("game.bin", unedited);
    ASSERT_TRUE(window->openRom(goodPath));
    ASSERT_EQ(ReadRomPointer(state.image, rom::kStatBlockPointerTable + 4 * 30), 0u);
    Action("mnuSaveRom")->trigger();
    EXPECT_EQ(messages.texts, QStringList{message::kSaved});
}

// A name holding bytes that are not valid in the system's encoding, given on the command line,
// reaches the program with those bytes replaced, so no file of that name exists: the message
// says so. (Qt's folder listings leave such names out, so the open dialog never offers one.)
TEST_F(MainWindowTest, AFileNameNotInTheSystemEncodingIsNamedAsTheCause) {
#ifdef Q_OS_WIN
    // Windows keeps names in UTF-16 and gives the bytes above a valid character of its code
    // page, so every name made here exists by the name the program gets.
    GTEST_SKIP() << "every byte is a valid name character on Windows";
#endif
    MessageRecorder messages;
    const QByteArray rawName = QFile::encodeName(romDir.path()) + "/bad\xFF.bin";
    const int raw = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(raw, 0);
    const RomImage image = fixture::BuildImage();
    ASSERT_EQ(::write(raw, image.data(), image.size()), static_cast<ssize_t>(image.size()));
    ::close(raw);
    const QString badPath = QFile::decodeName(rawName);

    EXPECT_FALSE(window->openRom(badPath));

    EXPECT_EQ(messages.texts,
              QStringList{"The file name \"" + badPath +
                          "\" is not valid in the system's encoding, so the file cannot be "
                          "opened by that name. Rename the file and open it again."});
    EXPECT_TRUE(state.romPath.isEmpty());
}

TEST_F(MainWindowTest, ExportTablesWritesEveryTableIntoTheChosenFolder) {
    MessageRecorder messages;
    QStringList starts;
    QString answer;
    SetFileDialogHandler([&](const FileDialogRequest& request) {
        EXPECT_EQ(request.kind, FileDialogKind::Folder);
        starts.append(request.start);
        return answer;
    });
    const auto restore = qScopeGuard([] { SetFileDialogHandler({}); });
    const QString out = romDir.filePath("tables");
    answer = out;

    Action("mnuExportTables")->trigger(); // nothing open: nothing to ask for
    EXPECT_EQ(messages.texts, QStringList{"Open a file first; there are no tables to export."});
    ASSERT_TRUE(window->openRom(smdPath));
    Action("mnuExportTables")->trigger();
    EXPECT_TRUE(messages.texts.last().startsWith("This file is an SMD dump."));
    EXPECT_TRUE(starts.isEmpty());

    ASSERT_TRUE(window->openRom(goodPath));
    messages.texts.clear();
    Action("mnuExportTables")->trigger();
    EXPECT_EQ(starts, QStringList{QDir(romDir.path()).absolutePath()});
    EXPECT_EQ(messages.texts,
              QStringList{"11 files written to " + QDir::toNativeSeparators(out) + "."});
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 11);
    EXPECT_TRUE(ReadFile(goodPath) == ReadFile(romDir.filePath("sub.bin/inner/other.bin")));

    messages.texts.clear();
    answer.clear(); // cancelled
    Action("mnuExportTables")->trigger();
    EXPECT_TRUE(messages.texts.isEmpty());

    answer = goodPath; // a file where the folder should be
    Action("mnuExportTables")->trigger();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("The tables were not exported.\n"))
        << messages.texts[0].toStdString();
}

// The layout describes the image in memory: a slot added to the first store and not saved yet
// moves every store behind it, and the description written then is the one the command writes
// for the image once it is saved. The file on disk is not touched by the export.
TEST_F(MainWindowTest, ExportLayoutDescribesTheImageInMemory) {
    MessageRecorder messages;
    QString answer = romDir.filePath("layout");
    SetFileDialogHandler([&](const FileDialogRequest& request) {
        EXPECT_EQ(request.kind, FileDialogKind::Folder);
        EXPECT_EQ(request.caption, "Export Layout");
        return answer;
    });
    const auto restore = qScopeGuard([] { SetFileDialogHandler({}); });
    const auto chooseExportLayout = [this] {
        QMenuBar* bar = window->menuBar();
        QMenu* file = Menu("mnuFile");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        const QRect place = file->actionGeometry(Action("mnuExportLayout"));
        ASSERT_TRUE(file->rect().contains(place));
        testing_common::SaveForLook(*file, QStringLiteral("HalvardFile"));
        QTest::mouseClick(file, Qt::LeftButton, {}, place.center());
    };

    chooseExportLayout(); // nothing open: nothing to ask for
    EXPECT_EQ(messages.texts, QStringList{"Open a file first; there are no tables to export."});

    ASSERT_TRUE(window->openRom(goodPath));
    const QByteArray onDisk = ReadFile(goodPath);
    const std::uint32_t secondStore = state.stores.offsets.at(1);
    {
        const UserStep step(state);
        ASSERT_TRUE(AddStoreSlot(state.image, state.stores, 0));
    }
    ASSERT_EQ(state.stores.offsets.at(1), secondStore + 1);
    messages.texts.clear();
    chooseExportLayout();
    const QString written = QDir(answer).filePath("game.ksy");
    EXPECT_EQ(messages.texts, QStringList{QDir::toNativeSeparators(written) + " written."});
    EXPECT_EQ(window->statusBar()->findChild<QLabel*>("lblResult")->text(), "Layout exported");
    EXPECT_TRUE(ReadFile(goodPath) == onDisk);
    const QByteArray layout = ReadFile(written);
    EXPECT_TRUE(layout.contains(QStringLiteral("store_1:\n        type: shops_record(0x%1)")
                                    .arg(QString::number(secondStore + 1, 16).toUpper())
                                    .toLatin1()));

    Activate();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EditorState saved;
    QString error;
    ASSERT_TRUE(LoadStartUpData(saved, &error)) << error.toStdString();
    ASSERT_EQ(ExportRomFileLayout(saved, goodPath, romDir.filePath("command")), QString());
    EXPECT_TRUE(ReadFile(romDir.filePath("command/game.ksy")) == layout);

    messages.texts.clear();
    answer = goodPath; // a file where the folder should be
    chooseExportLayout();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("The layout was not exported.\n"))
        << messages.texts[0].toStdString();
}

// Only unsaved work brings the question: an edit not saved yet or a name edited since the last
// save. Yes saves and closes, No closes without saving, Cancel keeps the window open.
TEST_F(MainWindowTest, ClosingAsksToSaveOnlyWithUnsavedWork) {
    const QByteArray saved = ReadFile(goodPath);
    const struct {
        const char* name;
        std::function<void()> work; // what the user did after opening the image
        QMessageBox::StandardButton answer;
        QStringList texts;
        bool closed;
        QByteArray file; // the image file afterwards
    } cases[] = {
        {"nothing", [] {}, QMessageBox::Yes, {}, true, saved},
        {"an edit saved",
         [&] {
             Edit(5, 0xEE);
             Action("mnuSaveRom")->trigger();
         },
         QMessageBox::Yes,
         {},
         true,
         {}},
        {"an edit, cancelled",
         [&] { Edit(5, 0xEE); },
         QMessageBox::Cancel,
         {message::kSavePrompt},
         false,
         saved},
        {"an edit, not saved",
         [&] { Edit(5, 0xEE); },
         QMessageBox::No,
         {message::kSavePrompt},
         true,
         saved},
        {"an edit undone",
         [&] {
             Edit(5, 0xEE);
             EditHistory::of(state)->stack().undo();
         },
         QMessageBox::Yes,
         {},
         true,
         saved},
        {"a name edited",
         [&] { EditHistory::of(state)->noteNamesEdited(); },
         QMessageBox::Cancel,
         {message::kSavePrompt},
         false,
         saved},
        {"an edit saved on closing",
         [&] { Edit(5, 0xEE); },
         QMessageBox::Yes,
         {message::kSavePrompt, message::kSaved},
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), goodPath));
        window->show();
        {
            MessageRecorder discard; // the work of a case that kept the window open
            discard.answer = QMessageBox::No;
            ASSERT_TRUE(window->openRom(goodPath));
        }
        MessageRecorder messages;
        c.work();
        messages.answer = c.answer;
        messages.texts.clear();

        window->close();

        EXPECT_EQ(messages.texts, c.texts);
        EXPECT_EQ(window->isVisible(), !c.closed);
        const QByteArray image(reinterpret_cast<const char*>(state.image.data()), 0x200000);
        EXPECT_EQ(ReadFile(goodPath), c.file.isEmpty() ? image : c.file);
    }

    // With no file open, or an unconverted dump, there is nothing to lose.
    for (const QString& path : {QString(), smdPath}) {
        MessageRecorder messages;
        EditorState fresh = state;
        fresh.romPath.clear();
        MainWindow other(fresh);
        other.show();
        if (!path.isEmpty()) {
            ASSERT_TRUE(other.openRom(path));
        }
        other.close();
        EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_FALSE(other.isVisible());
    }
}

TEST_F(MainWindowTest, ASaveThatFailsOnClosingKeepsTheWindowOpen) {
    MessageRecorder messages;
    messages.answer = QMessageBox::Yes;
    ASSERT_TRUE(window->openRom(goodPath));
    Edit(5, 0xEE);
    state.romPath = romDir.filePath("sub.bin"); // a folder: the save cannot write there
    window->close();
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts[0], message::kSavePrompt);
    EXPECT_EQ(messages.texts[1], message::ChangedOnDisk(state.romPath)); // answered Yes
    EXPECT_TRUE(messages.texts[2].contains(QDir::toNativeSeparators(state.romPath)));
    EXPECT_TRUE(window->isVisible());

    state.romPath = goodPath; // the file can be written again: the next close saves and closes
    window->close();
    EXPECT_EQ(messages.texts.mid(3), (QStringList{message::kSavePrompt, message::kSaved}));
    EXPECT_FALSE(window->isVisible());
}

// "E&xit" is chosen once the program's event loop runs. Should it not end the loop, a watchdog
// that fires later ends it with another code.
class ExitTest : public MainWindowTest {
protected:
    int ChooseExit() {
        QTimer::singleShot(0, Action("mnuExit"), &QAction::trigger);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(1000);
        return QApplication::exec();
    }
};

TEST_F(ExitTest, ExitAsksAsClosingDoesAndCancelKeepsTheProgramRunning) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(goodPath));
    EXPECT_EQ(ChooseExit(), 0);
    EXPECT_TRUE(messages.texts.isEmpty()); // nothing unsaved: no question
    EXPECT_FALSE(window->isVisible());

    window->show();
    Edit(5, 0xEE);
    messages.answer = QMessageBox::Cancel;
    EXPECT_EQ(ChooseExit(), 1); // still running when the watchdog ends the loop
    EXPECT_EQ(messages.texts, QStringList{message::kSavePrompt});
    EXPECT_TRUE(window->isVisible());

    const QByteArray before = ReadFile(goodPath);
    messages.answer = QMessageBox::No;
    EXPECT_EQ(ChooseExit(), 0);
    EXPECT_EQ(messages.texts, QStringList(2, message::kSavePrompt));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadFile(goodPath), before);
}

TEST_F(MainWindowTest, HiddenPointerRepairRebuildsTheTableAndSaysSo) {
    MessageRecorder messages;
    ASSERT_TRUE(window->openRom(goodPath));
    const RomImage intact = state.image;
    WriteRomPointer(state.image, rom::kStatBlockPointerTable + 4 * 7, 0x123);
    WriteRomPointer(state.image, rom::kStartDataPointer, 0x456);
    Action("mnuFixPointers")->trigger();
    EXPECT_EQ(messages.texts, QStringList{message::kPointerTableAdjusted});
    EXPECT_TRUE(state.image == intact);
}

TEST(StartUp, ReadsTheDataFolderTheBuildCopiedBesideTheProgram) {
    SetProgramFolder({});
    EditorState state;
    QString error;
    ASSERT_TRUE(LoadStartUpData(state, &error)) << error.toStdString();
    EXPECT_EQ(state.lists.storeNames.size(), 31);
    EXPECT_EQ(state.itemOffsets, state.lists.itemRecordOffsets);
}

// An installed program: nothing beside it in bin/, the Data folder under share/, the default
// folder in the user's own data folder.
TEST(StartUp, AnInstalledProgramReadsTheInstalledDataAndTheUsersDefaultPath) {
    QTemporaryDir prefix;
    QTemporaryDir user;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath("bin") && root.mkpath("share/halvardedit/Data"));
    const QDir source(fixture::ShippedDataFolder());
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(
            QFile::copy(source.filePath(name), root.filePath("share/halvardedit/Data/" + name)));
    QFile userCopy(user.filePath("Defaultpath.txt"));
    ASSERT_TRUE(userCopy.open(QIODevice::WriteOnly));
    userCopy.write("/home/me/roms\n");
    userCopy.close();
    SetProgramFolder(root.filePath("bin"));
    SetUserDataFolder(user.path());

    EditorState state;
    QString error;
    EXPECT_TRUE(LoadStartUpData(state, &error)) << error.toStdString();
    EXPECT_EQ(state.lists.storeNames.size(), 31);
    EXPECT_EQ(state.defaultPath, "/home/me/roms");
    SetProgramFolder({});
    SetUserDataFolder({});
}

TEST_F(MainWindowTest, StartUpRefusesAMissingDataFile) {
    QFile::remove(programDir.filePath("Data/SpellTypes.txt"));
    EditorState fresh;
    QString error;
    EXPECT_FALSE(LoadStartUpData(fresh, &error));
    EXPECT_TRUE(error.contains("SpellTypes.txt")) << error.toStdString();
    EXPECT_TRUE(fresh.lists.itemNames.isEmpty());

    // Without Defaultpath.txt there is no default folder.
    EXPECT_EQ(state.itemOffsets.size(), 128u);
    EditorState started;
    QFile::copy(fixture::ShippedDataFolder() + "/SpellTypes.txt",
                programDir.filePath("Data/SpellTypes.txt"));
    ASSERT_TRUE(LoadStartUpData(started, &error));
    EXPECT_EQ(started.defaultPath, "");
}

} // namespace
} // namespace halvard
