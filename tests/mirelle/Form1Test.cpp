#include "ui/Form1.h"
#include "DropFiles.h"
#include "FormDriver.h"
#include "GrabForLook.h"
#include "Wine.h"
#include "core/LayoutExport.h"
#include "core/RomFile.h"
#include "core/RomFileJournal.h"
#include "editors/CharacterFrame.h"
#include "editors/EnemyFrame.h"
#include "editors/ItemFrame.h"
#include "editors/MiscFrame.h"
#include "forms/Seams.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

const QString kCancelled = QStringLiteral(
    "You probably pressed cancel you moron.  -_-  Try loading it again this time press OK. ^_^");
const QString kHeader = QStringLiteral(
    "This ROM has a header, so I'm removing it to make it compatible with my program and "
    "Quillon");
const QString kNoRomTitle = QStringLiteral("Mirelle - Version 1.0 - No ROM Loaded");
// The title names the ROM by its internal name and its file's name, with the place of Qt's mark
// for edits not applied yet.
QString DemoTitle(const char* fileName) {
    return QStringLiteral("Mirelle - Version 1.0 - MIRELLE DEMO CART     - ") +
           QLatin1String(fileName) + QStringLiteral(" [*]");
}
const QString kResistanceMessage = QStringLiteral(
    "You need to check one of either 50% Resistance or 80% Resistance checkboxes before you "
    "can proceed.");

class Form1Test : public Form1Fixture {
protected:
    // The name must be qualified, because this member hides the free function it calls.
    void ClickTab(const QString& key) { testing::ClickTab(*form, key); }
    // The state every failed open must leave. The process's open files are checked as well as the
    // form's own ROM object, so a handle that was kept by mistake shows up even when the form says
    // nothing is open.
    void ExpectNoRomOpen(const QString& romPath) {
        EXPECT_FALSE(form->Rom().IsOpen());
        EXPECT_FALSE(IsOpenInThisProcess(romPath));
        EXPECT_EQ(form->windowTitle(), kNoRomTitle);
        EXPECT_FALSE(form->tabs->isEnabled());
        EXPECT_FALSE(form->ApplyCMD->isEnabled());
    }
};

TEST_F(Form1Test, WindowWideControlsStartAsDesigned) {
    for (const char* name :
         {"tabs", "ItemFRA", "CharFRA", "EnemyFRA", "MiscFRA", "pbarFRA", "pbar", "LoadingLBL",
          "ApplyCMD", "QuitCMD", "ElementalResistanceTXT", "ItemLST", "CharLST", "EnemyLST"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    EXPECT_FALSE(form->tabs->isEnabled());
    // The first tab with a frame: the tabs still to come show nothing.
    EXPECT_EQ(form->tabs->currentIndex(), 1);
    const QStringList keys = {"future", "misc", "enemy", "char", "item", "shop"};
    const QStringList captions = {"Future Option [N/A]", "Miscellaneous", "Enemy Stats",
                                  "Character Stats",     "Item Stats",    "Item Shops [N/A]"};
    ASSERT_EQ(form->tabs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form->tabs->tabData(i).toString(), keys[i]);
        EXPECT_EQ(form->tabs->tabText(i), captions[i]);
    }
    for (const char* frame : {"ItemFRA", "CharFRA", "EnemyFRA"})
        EXPECT_FALSE(Frame(frame)->isVisibleTo(form.get())) << frame;
    EXPECT_TRUE(Frame("MiscFRA")->isVisibleTo(form.get()));
    EXPECT_TRUE(form->pbarFRA->isVisibleTo(form.get()));
    EXPECT_FALSE(form->pbar->isVisibleTo(form.get()));
    EXPECT_FALSE(form->LoadingLBL->isVisibleTo(form.get()));
    EXPECT_EQ(form->LoadingLBL->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(form->ApplyCMD->text(), QStringLiteral("Apply Changes"));
    EXPECT_FALSE(form->ApplyCMD->isEnabled());
    EXPECT_EQ(form->QuitCMD->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(form->QuitCMD->isEnabled());
    EXPECT_FALSE(Text("ElementalResistanceTXT")->isVisibleTo(Frame("ItemFRA")));
    EXPECT_EQ(Text("ElementalResistanceTXT")->text(), QStringLiteral("0"));
    EXPECT_EQ(List("CharLST")->count(), 7);
}

TEST_F(Form1Test, MenusHaveTheirCaptionsShortcutsAndStates) {
    const struct {
        const char* name;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {"mnuOpenROM", "&Open ROM", QKeySequence(QStringLiteral("Ctrl+O")), true},
        {"mnuRecent", "Open &Recent", QKeySequence(), false}, // nothing opened yet
        {"mnuSaveROM", "&Save ROM", QKeySequence(QStringLiteral("Ctrl+S")), false},
        {"mnuCloseROM", "&Close ROM", QKeySequence(QStringLiteral("Ctrl+C")), false},
        {"mnuExportTables", "&Export Tables...", QKeySequence(), false},
        {"mnuExportLayout", "Export &Layout...", QKeySequence(), false},
        {"mnuImportTables", "&Import Tables...", QKeySequence(), false},
        {"mnuCreatePatch", "Create &Patch...", QKeySequence(), false},
        {"mnuApplyPatch", "&Apply Patch...", QKeySequence(), true},
        {"mnuCompare", "Compare &With...", QKeySequence(), false},
        {"mnuMerge", "&Merge With...", QKeySequence(), false},
        {"mnuExit", "E&xit", QKeySequence(QStringLiteral("Ctrl+X")), true},
        {"mnuUndo", "&Undo", QKeySequence(QStringLiteral("Ctrl+Z")), false},
        {"mnuRedo", "&Redo", QKeySequence(QStringLiteral("Ctrl+Y")), false},
        {"mnuTables", "&Tables...", QKeySequence(QStringLiteral("Ctrl+T")), false},
        {"mnuRunEmulator", "&Run in Emulator", QKeySequence(QStringLiteral("F5")), false},
        {"mnuEmulatorSettings", "Choose &Emulator...", QKeySequence(), true},
        {"mnuContents", "&Contents", QKeySequence(QStringLiteral("F1")), true},
        {"mnuTips", "&Tips and Tricks", QKeySequence(QStringLiteral("F2")), true},
        {"mnuKelbin", "&Romhacking.net", QKeySequence(QStringLiteral("F3")), true},
        {"mnuUtils", "Get ROM &Utilities", QKeySequence(QStringLiteral("F4")), true},
        {"mnuAbout", "&About", QKeySequence(QStringLiteral("F12")), true},
    };
    for (const auto& item : items) {
        const auto* action = form->findChild<QAction*>(QLatin1String(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), item.caption) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
    }
    auto names = [](const QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions())
            list << action->objectName();
        return list;
    };
    EXPECT_EQ(form->mnuFile->title(), QStringLiteral("&File"));
    EXPECT_EQ(names(form->mnuFile),
              QStringList({"mnuOpenROM", "mnuRecent", "mnuSaveROM", "mnuSeparator1", "mnuCloseROM",
                           "mnuExportTables", "mnuExportLayout", "mnuImportTables", "mnuSeparator2",
                           "mnuCreatePatch", "mnuApplyPatch", "mnuCompare", "mnuMerge",
                           "mnuSeparator5", "mnuExit"}));
    EXPECT_EQ(form->mnuEdit->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(names(form->mnuEdit), QStringList({"mnuUndo", "mnuRedo"}));
    EXPECT_EQ(form->mnuView->title(), QStringLiteral("&View"));
    EXPECT_EQ(names(form->mnuView), QStringList({"mnuTables"}));
    const QList<QAction*> bar = form->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    QMenu* play = bar[3]->menu();
    EXPECT_EQ(play->objectName(), "mnuPlay");
    EXPECT_EQ(play->title(), QStringLiteral("&Play"));
    EXPECT_EQ(names(play), QStringList({"mnuRunEmulator", "mnuEmulatorSettings"}));
    EXPECT_EQ(bar[4]->menu(), form->mnuHelp);
    EXPECT_EQ(form->mnuHelp->title(), QStringLiteral("&Help"));
    EXPECT_EQ(names(form->mnuHelp),
              QStringList({"mnuContents", "mnuTips", "mnuSeparator3", "mnuKelbin", "mnuUtils",
                           "mnuSeparator4", "mnuAbout"}));

    // Alt and a letter reaches one item of a menu only.
    for (const QMenu* menu : {form->mnuFile, form->mnuHelp}) {
        QSet<QKeySequence> keys;
        for (const QAction* action : menu->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(keys.contains(key)) << action->objectName().toStdString();
            keys.insert(key);
        }
    }
}

// Open Recent and a ROM file dropped on the window open as "Open ROM" does, the copier header's
// notice included; the status bar shows the open file and what the last command did.
TEST_F(Form1Test, RecentFilesAndDroppedFilesOpenAsOpenRomDoes) {
    Open();
    EXPECT_EQ(StatusText("lblRomPath"), QDir::toNativeSeparators(path));
    ClickTab(QStringLiteral("enemy"));
    ClickApply(*form);
    const QString enemy = List("EnemyLST")->currentItem()->text();
    ASSERT_FALSE(enemy.isEmpty());
    EXPECT_EQ(StatusText("lblResult"), "Applied " + enemy);

    const QString headered = WriteRom(QStringLiteral("other.smc"), AddCopierHeader(image));
    const DropOutcome dropped = DropFile(form.get(), headered);
    EXPECT_TRUE(dropped.entered && dropped.dropped);
    QCoreApplication::processEvents();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, kHeader);
    EXPECT_EQ(form->Rom().Path(), headered);
    EXPECT_TRUE(ReadFile(headered) == image);
    EXPECT_EQ(StatusText("lblRomPath"), QDir::toNativeSeparators(headered));
    EXPECT_EQ(seams.dialogs.size(), 1); // the first open's only

    QMenu* recent = form->findChild<QMenu*>(QStringLiteral("mnuRecent"));
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(headered));
    recent->actions()[1]->trigger();
    EXPECT_EQ(form->Rom().Path(), path);
    EXPECT_EQ(form->windowTitle(), DemoTitle("game.sfc"));
    EXPECT_EQ(seams.messages.size(), 1);
}

// Another file opened, here by a drop, asks first about edits not applied yet, as ending does:
// Cancel keeps the file and the typing, Discard opens the other file and leaves the first as it
// was.
TEST_F(Form1Test, OpeningAnotherFileAsksAboutEditsNotApplied) {
    Open();
    ClickTab(QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 100);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
    const QString other = WriteRom(QStringLiteral("other.sfc"), image);
    // Cancel has to come first: it leaves the typed 77 in place, and that edit is what the second
    // drop asks about. After Discard the other file is open and no edit is left to ask about.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        seams.choices.clear();
        seams.nextChoice = answer;
        DropFile(form.get(), other);
        QCoreApplication::processEvents();
        ASSERT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(seams.choices[0].text, QStringLiteral("Apply the changes to Elm Helm?"));
        if (answer == QMessageBox::Cancel) {
            EXPECT_EQ(form->Rom().Path(), path);
            EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("77"));
        }
    }
    EXPECT_EQ(form->Rom().Path(), other);
    // Neither answer may write the 77 into the first file.
    EXPECT_TRUE(File() == image);
}

// The header tab's checksum button reports in the status bar as the menu commands do.
TEST_F(Form1Test, TheChecksumButtonReportsInTheStatusBar) {
    Open();
    ClickTab(QStringLiteral("misc"));
    EXPECT_EQ(StatusText("lblResult"), "");
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("ROMChecksumCMD")),
                      Qt::LeftButton);
    EXPECT_EQ(StatusText("lblResult"), "Checksum updated");
}

// Mirelle's window has a fixed size; where it was is where it opens at the next start.
TEST_F(Form1Test, TheWindowOpensWhereItWasClosed) {
    const QPoint place(70, 80);
    form->move(place);
    form->close();
    // Starts a new window, so the position must have been kept somewhere that outlives the closed
    // one.
    StartWindow();
    EXPECT_EQ(form->pos(), place);
}

TEST_F(Form1Test, WebMenusOpenTheirPagesOnly) {
    form->mnuKelbin->trigger();
    form->mnuUtils->trigger();
    // The pages are recorded by the seam, in the order the menus were triggered.
    ASSERT_EQ(seams.pages.size(), 2);
    EXPECT_EQ(seams.pages[0], QUrl(QStringLiteral("https://www.romhacking.net/")));
    EXPECT_EQ(seams.pages[1], QUrl(QStringLiteral("https://www.romhacking.net/utilities/")));
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(Form1Test, OpenAsksWithTheFilterListAndTitlesTheWindowWithTheInternalName) {
    QByteArray image = BuildSfcRom();
    SetInternalName(image, QStringLiteral("PADDED"));
    const QString path = WriteRom(QStringLiteral("game.sfc"), image);

    OpenThroughMenu(path);

    ASSERT_EQ(seams.dialogs.size(), 1);
    EXPECT_EQ(seams.dialogs[0].filter,
              QStringLiteral("All Files (*.*)|*.*|All SNES ROM Files (*.swc, *.smc, *.fig, "
                             "*.sfc)|*.smc;*.swc;*.fig;*.sfc|Super MagiCom ROM File (*.smc)|*.smc|"
                             "Super Wild Card ROM File (*.swc)|*.swc|Super UFO 8/Pro Fighter X ROM "
                             "File (*.fig)|*.fig|Super Famicom ROM File (*.sfc)|*.sfc"));
    EXPECT_EQ(seams.dialogs[0].initialFilter, 1);
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Mirelle - Version 1.0 - PADDED                - game.sfc [*]"));
    EXPECT_TRUE(form->Rom().IsOpen());
    EXPECT_TRUE(form->tabs->isEnabled());
    EXPECT_TRUE(form->ApplyCMD->isEnabled());
    EXPECT_TRUE(form->QuitCMD->isEnabled());
    EXPECT_TRUE(ReadFile(path) == image);
}

TEST_F(Form1Test, AHeaderedRomIsAnnouncedStrippedOnDiskAndOpened) {
    const QByteArray image = BuildSfcRom();
    const QByteArray headered = AddCopierHeader(image);
    const QString path = WriteRom(QStringLiteral("game.smc"), headered);

    form->OpenRomAt(path); // as `Mirelle game.smc` does at start: no dialog

    EXPECT_TRUE(seams.dialogs.isEmpty());
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].text, kHeader);
    EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    const QByteArray after = ReadFile(path);
    EXPECT_EQ(after.size(), kRomSize);
    EXPECT_EQ(after.at(0), headered.at(512));
    EXPECT_TRUE(after == image);
    EXPECT_EQ(form->windowTitle(), DemoTitle("game.smc"));
    EXPECT_TRUE(form->Rom().IsOpen());
}

// Each bad input ends with the file as it was, the No-ROM title, a message that says what
// happened, and no file left open, also when another ROM was open before.
TEST_F(Form1Test, BadInputsGetAClearAnswerAndLoseNothing) {
    const QString previous = WriteRom(QStringLiteral("previous.sfc"), image);
    const QString readOnly = WriteRom(QStringLiteral("readonly.sfc"), image);
    ReadOnlyGuard readOnlyFile(readOnly);
    const QString empty = WriteRom(QStringLiteral("empty.sfc"), QByteArray());
    // One byte short of the last enemy's "Unknown 3" word.
    const QString oneShort =
        WriteRom(QStringLiteral("short.sfc"), BuildSfcRom().left(0x0C5E70 + 23 * 250 + 1));
    const QString missing = roms.Path(QStringLiteral("missing.sfc"));
    // A ROM whose name holds a byte that is not UTF-8: the path the program gets has lost it.
    const QByteArray rawName = QFile::encodeName(roms.Root()) + "/bad\xFF.sfc";
    const int rawFile = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(rawFile, 0);
    ASSERT_EQ(::write(rawFile, image.constData(), image.size()), image.size());
    ::close(rawFile);
    const QString badName = QFile::decodeName(rawName);

    const auto quoted = [](const QString& path) {
        return "\"" + QDir::toNativeSeparators(path) + "\"";
    };
    const struct {
        QString name;
        QString path;
        QString message; // contained in the one message shown
    } cases[] = {
        {"name not valid in the system's encoding", badName,
         quoted(badName) + " could not be opened for reading and writing: the file name is not "
                           "valid in the system's encoding"},
        {"missing", missing, quoted(missing) + " could not be opened for reading and writing"},
        {"read-only", readOnly, quoted(readOnly) + " could not be opened for reading and writing"},
        {"one byte short", oneShort,
         quoted(oneShort) + " is too short to be this game's ROM: it has 816359 bytes"},
        {"0 bytes", empty, quoted(empty) + " is too short to be this game's ROM: it has 0 bytes"},
    };
    for (const auto& c : cases) {
        if (c.name == "read-only" && !readOnlyFile.Active())
            continue;
        // Windows keeps names in UTF-16 and gives every byte a character of its code page, so
        // the name made here arrives whole and the file opens.
        if (c.name == "name not valid in the system's encoding" &&
            QSysInfo::kernelType() == QLatin1String("winnt"))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        seams.messages.clear();
        OpenThroughMenu(previous);
        ASSERT_TRUE(form->Rom().IsOpen());
        const QByteArray before = ReadFile(c.path);

        OpenThroughMenu(c.path);

        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_TRUE(seams.messages[0].text.startsWith(c.message))
            << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        ExpectNoRomOpen(previous);
        EXPECT_TRUE(ReadFile(c.path) == before);
        EXPECT_FALSE(IsOpenInThisProcess(c.path));
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("need at least 816360 bytes")))
        << seams.messages[0].text.toStdString();
}

TEST_F(Form1Test, SizesNextToTheHeaderedSizeOpenUnchangedWithoutAMessage) {
    for (const qint64 size : {kRomSize + 511, qint64{1} << 20}) {
        QByteArray image = BuildSfcRom();
        image.resize(size, '\x5C');
        const QString path = WriteRom(QStringLiteral("odd.sfc"), image);
        form->OpenRomAt(path);
        EXPECT_TRUE(seams.messages.isEmpty()) << size;
        EXPECT_TRUE(form->Rom().IsOpen()) << size;
        EXPECT_TRUE(ReadFile(path) == image) << size;
        EXPECT_EQ(form->windowTitle(), DemoTitle("odd.sfc"));
    }
}

// A ROM another Mirelle holds is not opened, nor its header removed; the window's own ROM opens
// again at once, since the lock it holds is its own.
TEST_F(Form1Test, ARomAnotherMirelleHoldsIsNotOpened) {
    for (const bool headered : {false, true}) {
        const QByteArray image = headered ? AddCopierHeader(BuildSfcRom()) : BuildSfcRom();
        const QString path = WriteRom(QStringLiteral("held.sfc"), image);
        RomFile holder;
        ASSERT_TRUE(holder.Claim(path)) << holder.ErrorString().toStdString();
        seams.messages.clear();
        form->OpenRomAt(path);
        ASSERT_EQ(seams.messages.size(), 1) << headered;
        EXPECT_TRUE(seams.messages[0].text.contains("This ROM is open in another Mirelle"))
            << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        ExpectNoRomOpen(path);
        EXPECT_TRUE(ReadFile(path) == image) << headered;
    }
    const QString own = WriteRom(QStringLiteral("own.sfc"), BuildSfcRom());
    seams.messages.clear();
    form->OpenRomAt(own);
    form->OpenRomAt(own);
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_TRUE(form->Rom().IsOpen());
    RomFile other;
    EXPECT_FALSE(other.Claim(own));
    EXPECT_TRUE(other.HeldElsewhere());
}

// A write cut off in the ROM is rolled back when the window opens it, and the user is told.
TEST_F(Form1Test, AWriteCutOffIsRolledBackAtOpenAndTheUserIsTold) {
    const QByteArray image = BuildSfcRom();
    QByteArray cut = image;
    PokeBytes(cut, 0xC0000, QByteArray("HALF"));
    const QString path = WriteRom(QStringLiteral("cut.sfc"), cut);
    ASSERT_TRUE(WriteFile(journal::JournalPath(path),
                          journal::Encode({cut.size(), {{0xC0000, image.mid(0xC0000, 4)}}})));
    form->OpenRomAt(path);
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_TRUE(seams.messages[0].text.contains("was cut off"))
        << seams.messages[0].text.toStdString();
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(form->Rom().IsOpen());
    EXPECT_TRUE(ReadFile(path) == image);
    EXPECT_FALSE(QFile::exists(journal::JournalPath(path)));
}

TEST_F(Form1Test, AHeaderedRomThatCannotBeRewrittenIsLeftWholeAndNotOpened) {
    const QByteArray headered = AddCopierHeader(BuildSfcRom());
    const QString path = WriteRom(QStringLiteral("game.smc"), headered);
    OpenThroughMenu(WriteRom(QStringLiteral("previous.sfc"), BuildSfcRom()));
    ReadOnlyGuard readOnlyFolder(roms.Root());
    // Only where neither permission bits (ignored by root) nor the immutable flag can make
    // the path read-only, as on some file systems, is there nothing to test here.
    if (!readOnlyFolder.Active())
        GTEST_SKIP() << "cannot make a folder read-only here";

    form->OpenRomAt(path);

    // A folder that takes no new file holds no lock or journal either: the ROM is refused
    // before its header is touched.
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_TRUE(seams.messages[0].text.startsWith("\"" + path + "\" could not be opened"))
        << seams.messages[0].text.toStdString();
    EXPECT_TRUE(seams.messages[0].text.contains("lock file"))
        << seams.messages[0].text.toStdString();
    EXPECT_TRUE(ReadFile(path) == headered);
    ExpectNoRomOpen(path);
}

// With no ROM open, a cancelled dialog is a failed open: the message and the No-ROM title.
// With a ROM open, it leaves that ROM open and usable: the title, the tabs, the shown item and
// the edits not yet applied stay, and "Apply Changes" writes them into the same file.
TEST_F(Form1Test, CancellingTheDialogKeepsTheOpenRomAsItWas) {
    // An empty path stands for a dialog the user cancelled.
    OpenThroughMenu(QString());
    ASSERT_EQ(MessageTexts(), QStringList{kCancelled});
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    ExpectNoRomOpen(QString());

    Open();
    ClickTab(QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 100);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
    const QString title = form->windowTitle();
    // The two ways an empty path arrives: from the dialog, or handed straight to OpenRomAt. Both
    // run on the same unsaved edit, so the first round must leave it intact for the second.
    for (const char* how : {"menu", "empty path"}) {
        SCOPED_TRACE(how);
        seams.messages.clear();
        // Wrapped in a QByteArray to compare the text; two plain char pointers would compare
        // addresses.
        if (QByteArray(how) == "menu")
            OpenThroughMenu(QString());
        else
            form->OpenRomAt(QString());

        EXPECT_EQ(MessageTexts(), QStringList{kCancelled});
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_TRUE(form->Rom().IsOpen());
        EXPECT_TRUE(form->tabs->isEnabled());
        EXPECT_TRUE(form->ApplyCMD->isEnabled());
        EXPECT_TRUE(Frame("ItemFRA")->isEnabled());
        EXPECT_EQ(form->ShownFrame(), Frame("ItemFRA"));
        EXPECT_EQ(List("ItemLST")->currentRow(), 100);
        EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("77"));
    }
    ClickApply(*form);
    // The edit survived both cancelled opens and changes one byte. Item 100 is the 14th armor
    // record, at 0x0C0475 + 13 * 3 = 0x0C049C, and its first byte is the defense.
    EXPECT_EQ(ChangedSince(image), std::set<qint64>{ArmorOffset(100)});
    EXPECT_EQ(FileByte(ArmorOffset(100)), 77);
}

TEST_F(Form1Test, AFailedOpenDisablesTheFramesUntilTheNextOpen) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    OpenThroughMenu(path);
    ClickTab(QStringLiteral("char"));
    ASSERT_TRUE(Frame("CharFRA")->isVisibleTo(form.get()));

    OpenThroughMenu(roms.Path(QStringLiteral("missing.sfc")));
    EXPECT_FALSE(Frame("CharFRA")->isEnabled());
    EXPECT_TRUE(Frame("CharFRA")->isVisibleTo(form.get())); // still on screen, greyed

    // A good open must undo what the failed one disabled, the frames as well as the tabs.
    OpenThroughMenu(path);
    EXPECT_TRUE(Frame("CharFRA")->isEnabled());
    EXPECT_TRUE(form->tabs->isEnabled());
}

TEST_F(Form1Test, ExportTablesWritesTheOpenRomsTablesIntoTheChosenFolder) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    OpenThroughMenu(path);
    ASSERT_TRUE(form->mnuExportTables->isEnabled());
    const QByteArray before = ReadFile(path);

    form->mnuExportTables->trigger(); // the user cancels the dialog
    EXPECT_EQ(seams.folderStarts, QStringList{roms.Root()});
    EXPECT_TRUE(seams.messages.isEmpty());

    const QString out = roms.Path(QStringLiteral("tables"));
    seams.nextFolder = out;
    form->mnuExportTables->trigger();
    EXPECT_EQ(MessageTexts(),
              QStringList{"7 files written to " + QDir::toNativeSeparators(out) + "."});
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 7);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/enemies.csv")));
    EXPECT_TRUE(ReadFile(path) == before);

    seams.messages.clear();
    seams.nextFolder = path; // a file where the folder should be
    form->mnuExportTables->trigger();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(
        seams.messages[0].text.startsWith(QStringLiteral("The tables were not exported.\n")));

    seams.messages.clear();
    OpenThroughMenu(roms.Path(QStringLiteral("missing.sfc")));
    EXPECT_FALSE(form->mnuExportTables->isEnabled());
}

// The window's description of the open ROM is the one the command writes for the file; the
// command counts a copier header the file still has into every place, the window's file has
// lost it at the open.
TEST_F(Form1Test, ExportLayoutWritesTheDescriptionTheCommandWrites) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    OpenThroughMenu(path);
    const QByteArray before = ReadFile(path);
    const QString out = roms.Path(QStringLiteral("layout"));
    seams.nextFolder = out;
    ChooseMenuItem(*form, form->mnuFile, form->mnuExportLayout);
    testing_common::SaveForLook(*form->mnuFile, QStringLiteral("MirelleFile"));
    EXPECT_EQ(seams.folderStarts, QStringList{roms.Root()});
    const QString written = out + QStringLiteral("/game.ksy");
    EXPECT_EQ(MessageTexts(), QStringList{QDir::toNativeSeparators(written) + " written."});
    EXPECT_EQ(StatusText("lblResult"), "Layout exported");
    EXPECT_TRUE(ReadFile(path) == before);

    const QString command = roms.Path(QStringLiteral("command"));
    ASSERT_EQ(ExportRomFileLayout(path, command), QString());
    const QByteArray layout = ReadFile(written);
    EXPECT_TRUE(ReadFile(command + QStringLiteral("/game.ksy")) == layout);
    EXPECT_TRUE(layout.contains("item_0:\n        type: items_weapons_record(0xC0B5E, 0xC06A4, "
                                "0xC0262)"));

    const QString dump = WriteRom(QStringLiteral("dump.sfc"), QByteArray(512, '\0') + before);
    ASSERT_EQ(ExportRomFileLayout(dump, command), QString());
    EXPECT_TRUE(ReadFile(command + QStringLiteral("/dump.ksy"))
                    .contains("item_0:\n        type: items_weapons_record(0xC0D5E, 0xC08A4, "
                              "0xC0462)"));
    EXPECT_TRUE(ReadFile(dump).startsWith(QByteArray(512, '\0'))); // only read
}

TEST_F(Form1Test, TabsShowOneFrameAndReloadItsFirstRecord) {
    Open();
    QList<int> itemLoads, charLoads, enemyLoads;
    // QListWidget emits this signal only when the row really changes. A second 0 in these lists
    // therefore means that the tab loaded record 0 afresh, not that it found it already selected.
    QObject::connect(List("ItemLST"), &QListWidget::currentRowChanged,
                     [&](int row) { itemLoads << row; });
    QObject::connect(List("CharLST"), &QListWidget::currentRowChanged,
                     [&](int row) { charLoads << row; });
    QObject::connect(List("EnemyLST"), &QListWidget::currentRowChanged,
                     [&](int row) { enemyLoads << row; });

    // The frame shown is also the one "Apply Changes" asks to save.
    const struct {
        const char* key;
        // Null for the two tabs without a frame. The comparison below then expects all four frames
        // hidden, and ShownFrame() must give null as well.
        RecordFrame* frame;
    } cases[] = {
        {"item", Frame("ItemFRA")}, {"char", Frame("CharFRA")}, {"enemy", Frame("EnemyFRA")},
        {"misc", Frame("MiscFRA")}, {"shop", nullptr},          {"future", nullptr}};
    for (const auto& c : cases) {
        ClickTab(QLatin1String(c.key));
        for (const char* name : {"ItemFRA", "CharFRA", "EnemyFRA", "MiscFRA"}) {
            RecordFrame* frame = Frame(name);
            EXPECT_EQ(frame->isVisibleTo(form.get()), frame == c.frame) << c.key;
        }
        EXPECT_EQ(form->ShownFrame(), c.frame) << c.key;
    }
    // One load for each list: clicking the other tabs in between must not load it again.
    EXPECT_EQ(itemLoads, QList<int>{0});
    EXPECT_EQ(charLoads, QList<int>{0});
    EXPECT_EQ(enemyLoads, QList<int>{0});

    // Character 3 shown: the tab loads character 0; clicked again, it loads character 0 again.
    ClickTab(QStringLiteral("char"));
    ClickEntry(List("CharLST"), 3);
    charLoads.clear();
    // The first click goes from record 3 to 0. The second finds 0 already current and must still
    // load it again.
    ClickTab(QStringLiteral("char"));
    ClickTab(QStringLiteral("char"));
    EXPECT_EQ(charLoads, QList<int>({0, 0}));

    // Only the left button clicks: a right or middle click on the tab keeps character 3.
    ClickEntry(List("CharLST"), 3);
    charLoads.clear();
    // Aims at the middle of the tab, so that the button is the only reason the clicks below have
    // no effect.
    const QPoint charTab = form->tabs->tabRect(form->TabIndexOf(QStringLiteral("char"))).center();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(form->tabs, button, {}, charTab);
        // A double click is a separate event from a click, so it is tried as well.
        QTest::mouseDClick(form->tabs, button, {}, charTab);
    }
    EXPECT_TRUE(charLoads.isEmpty());
    EXPECT_EQ(List("CharLST")->currentRow(), 3);

    // The item tab also hides the loading caption.
    form->LoadingLBL->show();
    itemLoads.clear();
    ClickTab(QStringLiteral("item"));
    EXPECT_EQ(itemLoads, QList<int>{0});
    EXPECT_FALSE(form->LoadingLBL->isVisibleTo(form.get()));
    EXPECT_EQ(form->ShownFrame(), Frame("ItemFRA"));
}

// An element ticked without its amount stops "Apply Changes" of the weapon, before any saver:
// the message, and the whole file as it was, though the weapon has an edit to save. Every way
// off the tab asks first, and Apply at the question meets the same check.
TEST_F(Form1Test, ApplyStopsAtAnElementWithoutItsAmountWhereverTheTabGoes) {
    Open();
    ClickTab(QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 1);
    TypeInto(Text("ItemWeaponAttackTXT"), QStringLiteral("99"));
    // Fire comes with 50%; unticking 50% leaves fire alone (16).
    const struct {
        QStringList clicks;
        const char* holder;
    } elements[] = {{{"FireCHK", "FiftyCHK"}, "16"},
                    {{"FireCHK", "WaterCHK"}, "32"},
                    {{"WaterCHK", "ShadowCHK"}, "64"},
                    {{"ShadowCHK", "BoltCHK"}, "128"}};
    for (const auto& e : elements) {
        for (const QString& name : e.clicks)
            ClickBox(Box(name.toLatin1().constData()));
        ASSERT_EQ(Text("ElementalResistanceTXT")->text(), QLatin1String(e.holder));
        seams.messages.clear();
        ClickApply(*form);
        ASSERT_EQ(MessageTexts(), QStringList{kResistanceMessage}) << e.holder;
        EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(ChangedSince(image).empty()) << e.holder;
    }
    seams.nextChoice = QMessageBox::Apply;
    for (const char* key : {"char", "misc", "enemy", "shop", "future", "item"}) {
        seams.choices.clear();
        seams.messages.clear();
        ClickTab(QLatin1String(key));
        EXPECT_EQ(seams.choices.size(), 1) << key;
        EXPECT_EQ(MessageTexts(), QStringList{kResistanceMessage}) << key;
        EXPECT_EQ(form->ShownFrame(), Frame("ItemFRA")) << key;
        EXPECT_EQ(List("ItemLST")->currentRow(), 1) << key;
        EXPECT_TRUE(ChangedSince(image).empty()) << key;
    }
}

// The check belongs to the save of a weapon or armor: an element left without its amount on a
// weapon, then discarded, stops nothing on another tab, nor on the next ROM's first weapon.
TEST_F(Form1Test, AnElementWithoutItsAmountStopsOnlyTheSaveOfAWeaponOrArmor) {
    Open();
    ClickTab(QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 1);
    ClickBox(Box("FireCHK"));
    ClickBox(Box("FiftyCHK"));
    ASSERT_EQ(Text("ElementalResistanceTXT")->text(), QStringLiteral("16"));
    ASSERT_NO_FATAL_FAILURE(OpenSecondRomDiscardingEdits(image));
    EXPECT_EQ(Text("ElementalResistanceTXT")->text(), QStringLiteral("0"));

    ClickApply(*form); // on the item tab
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_TRUE(File() == image);
    ClickBox(Box("FireCHK"));
    seams.nextChoice = QMessageBox::Discard;
    ClickTab(QStringLiteral("char"));
    TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
    ClickApply(*form);
    EXPECT_TRUE(seams.messages.isEmpty());
    QByteArray applied = image;
    PokeByte(applied, CharacterOffset(0) + 0x12, 42);
    EXPECT_TRUE(File() == applied);
}

TEST_F(Form1Test, ApplyReportsAWriteThatDidNotReachTheFile) {
    Open();
    ClickTab(QStringLiteral("char"));

    form->Rom().WriteByte(kRomSize, 1); // past the end: refused, as a saver's stray write would be
    ClickApply(*form);

    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_TRUE(seams.messages[0].text.startsWith("Not every change could be written to \"" +
                                                  QDir::toNativeSeparators(path)))
        << seams.messages[0].text.toStdString();
    seams.messages.clear();
    ClickApply(*form);
    EXPECT_TRUE(seams.messages.isEmpty()); // reported once
}

// A file moved, replaced or deleted while open gets no write: the bytes would go into a file
// that no longer lies at its path, and Apply says so instead of seeming to succeed.
TEST_F(Form1Test, ApplyWritesNothingOnceTheOpenFileIsNoLongerAtItsPath) {
    const QByteArray other = BuildSfcRom().replace(0, 4, "NEW!");
    const struct {
        const char* name;
        std::function<void(const QString&)> change; // done to the open file's path
        QString left = {};                          // the file then checked, else the path
    } cases[] = {
        {"replaced",
         [&](const QString& at) {
             const QString fresh = WriteRom(QStringLiteral("fresh.sfc"), other);
             ReplaceByRename(fresh, at);
         }},
        {"moved",
         [&](const QString& at) {
             ASSERT_TRUE(QFile::rename(at, roms.Path(QStringLiteral("moved.sfc"))));
         },
         roms.Path(QStringLiteral("moved.sfc"))},
        {"deleted", [](const QString& at) { ASSERT_TRUE(QFile::remove(at)); }},
    };
    for (const auto& c : cases) {
        // Windows hides a file deleted while open from its name at once (or refuses to open it
        // by that name), which the write's check sees; Wine keeps it there, whole and
        // openable, until the last handle closes, so no check of the name can see it.
        if (QByteArray(c.name) == "deleted" && testing_common::RunsUnderWine())
            continue;
        SCOPED_TRACE(c.name);
        Open();
        ClickTab(QStringLiteral("item"));
        ClickEntry(List("ItemLST"), 100);
        TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
        c.change(path);
        const QString left = c.left.isEmpty() ? path : c.left;
        const QByteArray before = ReadFile(left);
        seams.messages.clear();

        ClickApply(*form);

        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(seams.messages[0].text.contains(
            QStringLiteral("the file was moved, replaced or deleted since it was opened")))
            << seams.messages[0].text.toStdString();
        EXPECT_EQ(ReadFile(left), before);
        EXPECT_EQ(QFile::exists(path), QByteArray(c.name) == "replaced");
        QFile::remove(path);
        QFile::remove(roms.Path(QStringLiteral("moved.sfc")));
    }
}

// Runs the program's event loop until something ends it; gives the loop's exit code, or -1
// when nothing ended it within five seconds.
int RunEventLoopUntilEnded(const std::function<void()>& action) {
    // Closing the last window must not be what ends the loop here.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The action must run inside the loop, because asking the application to quit before exec()
    // starts has no effect. A zero timer fires as soon as the loop runs.
    QTimer::singleShot(0, action);
    // Stops a loop that nothing ends, so a failure shows as -1 instead of a hanging test. Being
    // local, the timer is gone on return and cannot end a later loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(5000);
    const int code = QApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    return code;
}

// "E&xit" and "Cancel" record the last version used and end the program at once, without a
// question; the close box ends without recording it.
TEST_F(Form1Test, ExitAndCancelRecordTheLastVersionAndEndAtOnce) {
    const QString romPath = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    const struct {
        const char* name;
        std::function<void(Form1&)> end;
        QString lastVersion;
        // False for the close box: it only closes the window, so it is called directly, without
        // waiting for a loop to end.
        bool endsTheProgram;
    } ways[] = {
        {"Exit", [](Form1& f) { f.mnuExit->trigger(); }, "1.0b", true},
        {"Cancel", [](Form1& f) { QTest::mouseClick(f.QuitCMD, Qt::LeftButton); }, "1.0b", true},
        {"close box", [](Form1& f) { f.close(); }, "0.9b", false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Set again in every round, because the ways that record the version overwrite it. An
        // older value makes the difference visible: "1.0b" was recorded, "0.9b" was left alone.
        settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
        Form1 window;
        ASSERT_TRUE(window.Start(folder.Root()));
        window.show();
        seams.nextPath = romPath;
        window.mnuOpenROM->trigger();
        ASSERT_TRUE(window.Rom().IsOpen());

        // The exit code must be 0; -1 would mean that the watchdog ended the loop.
        if (way.endsTheProgram)
            EXPECT_EQ(RunEventLoopUntilEnded([&] { way.end(window); }), 0);
        else
            way.end(window);

        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(), way.lastVersion);
        // The ROM must be released by each way of ending, in the form and in the process.
        EXPECT_FALSE(window.Rom().IsOpen());
        EXPECT_FALSE(IsOpenInThisProcess(romPath));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(settings.Value(QStringLiteral("Installed")).toString(), QStringLiteral("1/2/03"));
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

constexpr QMessageBox::StandardButtons kApplyDiscardCancel =
    QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel;

// Closing the window, "E&xit" and "Cancel" with an edit on the shown tab ask whether to apply
// it: Apply writes it and ends, Discard ends without writing it, Cancel keeps the program open
// with the edit still on screen.
TEST_F(Form1Test, EndingWithAnEditNotAppliedAsksWhetherToApplyIt) {
    QByteArray applied = image;
    PokeByte(applied, ArmorOffset(100), 77);
    const struct {
        const char* name;
        std::function<void(Form1&)> end;
    } ways[] = {
        {"close box", [](Form1& f) { f.close(); }},
        {"Exit", [](Form1& f) { f.mnuExit->trigger(); }},
        {"Cancel button", [](Form1& f) { QTest::mouseClick(f.QuitCMD, Qt::LeftButton); }},
    };
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        bool ends;
    } answers[] = {{"Apply", QMessageBox::Apply, true},
                   {"Discard", QMessageBox::Discard, true},
                   {"Cancel", QMessageBox::Cancel, false}};
    for (const auto& way : ways) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(way.name) + ", " + answer.name);
            StartWindow();
            Open();
            ClickTab(QStringLiteral("item"));
            ClickEntry(List("ItemLST"), 100);
            TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
            seams.choices.clear();
            seams.nextChoice = answer.answer;

            way.end(*form);

            ASSERT_EQ(seams.choices.size(), 1);
            EXPECT_EQ(seams.choices[0].text, QStringLiteral("Apply the changes to Elm Helm?"));
            EXPECT_EQ(seams.choices[0].title, QStringLiteral("Mirelle"));
            EXPECT_EQ(seams.choices[0].buttons, kApplyDiscardCancel);
            EXPECT_EQ(seams.choices[0].defaultButton, QMessageBox::Apply);
            EXPECT_EQ(form->isVisible(), !answer.ends);
            EXPECT_EQ(form->Rom().IsOpen(), !answer.ends);
            EXPECT_TRUE(File() == (answer.answer == QMessageBox::Apply ? applied : image));
            if (!answer.ends) {
                EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("77"));
            }
            EXPECT_TRUE(seams.messages.isEmpty());
        }
    }
}

// Apply chosen at the question runs the ordinary Apply with its checks: when it refuses, the
// program stays open with the edits and the file as it was.
TEST_F(Form1Test, ARefusedApplyAtTheQuestionKeepsTheProgramOpen) {
    const struct {
        const char* name;
        // Makes an edit that Apply will refuse, on a window with the ROM just opened.
        std::function<void()> edit;
        QString message;
    } refusals[] = {
        {"element without its amount",
         [&] {
             ClickTab(QStringLiteral("item"));
             ClickEntry(List("ItemLST"), 1);
             // A valid edit next to the bad one: if Apply saved before checking, the 99 would show
             // up in the file.
             TypeInto(Text("ItemWeaponAttackTXT"), QStringLiteral("99"));
             ClickBox(Box("FireCHK"));
             ClickBox(Box("FiftyCHK")); // fire alone is left
         },
         kResistanceMessage},
        {"field that does not convert",
         [&] {
             ClickTab(QStringLiteral("enemy"));
             TypeInto(Text("EnemyHPTXT"), QStringLiteral("lots"));
         },
         QStringLiteral("\"HP\" accepts a number from -32768 to 98303. Nothing was saved.")},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        StartWindow();
        Open();
        refusal.edit();
        seams.messages.clear();
        seams.choices.clear();
        seams.nextChoice = QMessageBox::Apply;

        form->close();

        // The question is asked once, and the refusal follows as an ordinary message. Both the
        // window and the ROM stay open so that the user can correct the entry.
        EXPECT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(MessageTexts(), QStringList{refusal.message});
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Rom().IsOpen());
        EXPECT_TRUE(File() == image);
    }
}

// The question comes only with an edit on the shown record that Apply would write; it names
// the record as its list shows it.
TEST_F(Form1Test, EndingAsksOnlyWhenTheShownRecordHasEditsNotApplied) {
    const struct {
        const char* name;
        std::function<void()> steps;
        QString asked; // the record named, none when nothing is asked
    } cases[] = {
        {"no ROM open", [] {}, {}},
        {"item shown", [&] { ClickTab(QStringLiteral("item")); }, {}},
        {"character shown", [&] { ClickTab(QStringLiteral("char")); }, {}},
        {"enemy shown", [&] { ClickTab(QStringLiteral("enemy")); }, {}},
        {"header shown", [&] { ClickTab(QStringLiteral("misc")); }, {}},
        {"character's text box",
         [&] {
             ClickTab(QStringLiteral("char"));
             TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
         },
         QStringLiteral("Tavish")},
        {"character's box typed back to its value",
         [&] {
             ClickTab(QStringLiteral("char"));
             ClickEntry(List("CharLST"), 2);
             const QString loaded = Text("CharLevelTXT")->text();
             TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
             TypeInto(Text("CharLevelTXT"), loaded);
         },
         {}},
        {"character applied",
         [&] {
             ClickTab(QStringLiteral("char"));
             TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
             ClickApply(*form);
         },
         {}},
        {"enemy's drop-down",
         [&] {
             ClickTab(QStringLiteral("enemy"));
             ChooseEntry(Combo("EnemyItemDropCBO"), 5);
         },
         QStringLiteral("Mossling")},
        {"enemy's name, which nothing writes",
         [&] {
             ClickTab(QStringLiteral("enemy"));
             TypeInto(Text("EnemyNameTXT"), QStringLiteral("Renamed"));
         },
         {}},
        {"weapon's check box",
         [&] {
             ClickTab(QStringLiteral("item"));
             ClickEntry(List("ItemLST"), 1);
             ClickBox(Box("ItemWeaponDoesInflictCHK"));
         },
         QStringLiteral("Tin Bow")},
        {"armor's tick list",
         [&] {
             ClickTab(QStringLiteral("item"));
             ClickEntry(List("ItemLST"), 100);
             ToggleEntry(List("ItemEquipLST"), 0);
         },
         QStringLiteral("Elm Helm")},
        {"tick list entry only selected",
         [&] {
             ClickTab(QStringLiteral("item"));
             ClickEntry(List("ItemLST"), 100);
             ClickEntry(List("ItemEquipLST"), 3);
         },
         {}},
        {"separator chosen after an edit, discarding it",
         [&] {
             ClickTab(QStringLiteral("item"));
             ClickEntry(List("ItemLST"), 100);
             TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
             seams.nextChoice = QMessageBox::Discard;
             ClickEntry(List("ItemLST"), 148);
         },
         {}},
        {"tab without a frame chosen after an edit, discarding it",
         [&] {
             ClickTab(QStringLiteral("char"));
             TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
             seams.nextChoice = QMessageBox::Discard;
             ClickTab(QStringLiteral("shop"));
         },
         {}},
        {"header's list",
         [&] {
             ClickTab(QStringLiteral("misc"));
             ClickEntry(List("SRAMSizeLST"), 0);
         },
         QStringLiteral("the ROM header")},
        {"header applied, checksum updated",
         [&] {
             ClickTab(QStringLiteral("misc"));
             TypeInto(Text("ROMVersionTXT"), QStringLiteral("3"));
             ClickApply(*form);
             QTest::mouseClick(Find<QPushButton>("ROMChecksumCMD"), Qt::LeftButton);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindow();
        if (QByteArray(c.name) != "no ROM open")
            Open();
        c.steps();
        seams.choices.clear();
        seams.nextChoice = QMessageBox::Cancel;

        form->close();

        if (c.asked.isEmpty()) {
            EXPECT_TRUE(seams.choices.isEmpty());
            EXPECT_FALSE(form->isVisible());
        } else {
            ASSERT_EQ(seams.choices.size(), 1);
            EXPECT_EQ(seams.choices[0].text, "Apply the changes to " + c.asked + "?");
            EXPECT_TRUE(form->isVisible());
        }
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

// The dialog matches the patterns in a filter's last parentheses.
QStringList DialogPatterns(const QString& nameFilter) {
    // The last parenthesis is used because a caption may hold some of its own. The length drops
    // both parentheses: in "All (*.*)", 9 characters with the opening one at 4, mid(5, 3) gives
    // "*.*". The filter must end with the closing one and separate its patterns by single spaces.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    return nameFilter.mid(open + 1, nameFilter.size() - open - 2).split(u' ');
}

// "All Files" must show a ROM whose name has no extension too; the filter chosen at first shows
// every ROM extension, .sfc (the most common today) included.
TEST(DialogNameFilters, TheRomFiltersShowEveryRom) {
    // Turns the bar-separated filter into a list with one entry for each caption, so entry 0 is
    // "All Files".
    const QStringList filters = DialogNameFilters(Form1::kRomFileFilter);
    for (const char* name : {"game", "game.smc", "game.sfc.bak"})
        EXPECT_TRUE(QDir::match(DialogPatterns(filters.at(0)), QLatin1String(name))) << name;
    const QStringList roms = DialogPatterns(filters.at(Form1::kRomFileInitialFilter));
    for (const char* name : {"game.sfc", "game.smc", "game.swc", "game.fig"})
        EXPECT_TRUE(QDir::match(roms, QLatin1String(name))) << name;
    // A ROM filter that matched everything would pass the loop above, so one foreign extension
    // must be left out.
    EXPECT_FALSE(QDir::match(roms, QStringLiteral("game.bin")));
}

TEST(Form1StartUp, TheTableFileDecidesAndTheSettingsGiveTheTitle) {
    // The fixture is not used here, because the test must control what the first start finds: no
    // table file and no settings.
    SettingsSandbox settings;
    SeamRecorder seams;
    TempFolder folder;
    {
        Form1 form;
        // Start returns false when the table file is missing, after one critical message and
        // before anything about the installation is stored.
        EXPECT_FALSE(form.Start(folder.Root())); // no mirelle.tbl
        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].text,
                  QStringLiteral("You are missing a vital data file, you will need to reinstall "
                                 "the program to fix this error.  This application will now "
                                 "close."));
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
        EXPECT_FALSE(settings.Contains(QStringLiteral("Installed")));
    }
    // An empty file is enough: Start needs it to be there and does not mind that it holds nothing.
    folder.Write(QStringLiteral("mirelle.tbl"), QByteArray());
    {
        Form1 first;
        ASSERT_TRUE(first.Start(folder.Root()));
        // The first start, with no version recorded yet, shows the plain title and records "1.0b".
        // A later start finds a recorded version and shows the No-ROM title instead.
        EXPECT_EQ(first.windowTitle(), QStringLiteral("Mirelle v1.0"));
        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
                  QStringLiteral("1.0b"));
        EXPECT_TRUE(settings.Contains(QStringLiteral("Installed Path")));
    }
    {
        // An older version already recorded must survive the start; "E&xit" and "Cancel" are what
        // replace it.
        settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
        Form1 second;
        ASSERT_TRUE(second.Start(folder.Root()));
        EXPECT_EQ(second.windowTitle(), kNoRomTitle);
        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
                  QStringLiteral("0.9b"));
    }
    // Still the one message from the missing file: the two good starts showed none.
    EXPECT_EQ(seams.messages.size(), 1);
}

} // namespace
} // namespace mirelle
