#include "ui/Form1.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "UiSeams.h"
#include "editors/CharacterFrame.h"
#include "editors/EnemyFrame.h"
#include "editors/ItemFrame.h"
#include "editors/MiscFrame.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::IsOpenInThisProcess;
using testing::ReadOnlyGuard;
using testing::SeamRecorder;
using testing::SettingsSandbox;
using testing::TempFolder;

const QString kCancelled = QStringLiteral(
    "You probably pressed cancel you moron.  -_-  Try loading it again this time press OK. ^_^");
const QString kHeader = QStringLiteral(
    "This ROM has a header, so I'm removing it to make it compatible with my program and "
    "Quillon");
const QString kNoRomTitle = QStringLiteral("Mirelle - Version 1.0 - No ROM Loaded");
const QString kDemoTitle = QStringLiteral("Mirelle - Version 1.0 - MIRELLE DEMO CART    ");

// A started Form1 (table file present, settings in a sandbox, second run) and recorders in
// place of message boxes, the open dialog and the browser.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write(QStringLiteral("mirelle.tbl"), QByteArray("A0=A\n"));
        settings.SetValue(QStringLiteral("Installed"), QStringLiteral("1/2/03"));
        settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
        form = std::make_unique<Form1>();
        ASSERT_TRUE(form->Start(folder.Root()));
    }

    QString WriteRom(const QString& name, const QByteArray& bytes) {
        return roms.Write(name, bytes);
    }
    // Opens through the menu, answering the dialog with `path`.
    void OpenThroughMenu(const QString& path) {
        seams.nextPath = path;
        form->mnuOpenROM->trigger();
    }
    void ClickTab(const QString& key) {
        const int index = form->TabIndexOf(key);
        ASSERT_GE(index, 0) << key.toStdString();
        QTest::mouseClick(form->tabs, Qt::LeftButton, {}, form->tabs->tabRect(index).center());
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const auto& message : seams.messages)
            texts << message.text;
        return texts;
    }
    void ExpectNoRomOpen(const QString& path) {
        EXPECT_FALSE(form->Rom().IsOpen());
        EXPECT_FALSE(IsOpenInThisProcess(path));
        EXPECT_EQ(form->windowTitle(), kNoRomTitle);
        EXPECT_FALSE(form->tabs->isEnabled());
        EXPECT_FALSE(form->ApplyCMD->isEnabled());
    }

    SettingsSandbox settings;
    TempFolder folder; // the program's folder
    TempFolder roms;
    SeamRecorder seams;
    std::unique_ptr<Form1> form;
};

TEST_F(Form1Test, WindowWideControlsStartAsDesigned) {
    for (const char* name :
         {"tabs", "ItemFRA", "CharFRA", "EnemyFRA", "MiscFRA", "pbarFRA", "pbar", "LoadingLBL",
          "ApplyCMD", "QuitCMD", "ElementalResistanceTXT", "ItemLST", "CharLST", "EnemyLST"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    EXPECT_FALSE(form->tabs->isEnabled());
    EXPECT_EQ(form->tabs->currentIndex(), 0);
    const QStringList keys = {"future", "misc", "enemy", "char", "item", "shop"};
    const QStringList captions = {"Future Option [N/A]", "Miscellaneous", "Enemy Stats",
                                  "Character Stats",     "Item Stats",    "Item Shops [N/A]"};
    ASSERT_EQ(form->tabs->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form->tabs->tabData(i).toString(), keys[i]);
        EXPECT_EQ(form->tabs->tabText(i), captions[i]);
    }
    for (QWidget* frame :
         {static_cast<QWidget*>(form->ItemFRA), static_cast<QWidget*>(form->CharFRA),
          static_cast<QWidget*>(form->EnemyFRA), static_cast<QWidget*>(form->MiscFRA)})
        EXPECT_FALSE(frame->isVisibleTo(form.get())) << frame->objectName().toStdString();
    EXPECT_TRUE(form->pbarFRA->isVisibleTo(form.get()));
    EXPECT_FALSE(form->pbar->isVisibleTo(form.get()));
    EXPECT_FALSE(form->LoadingLBL->isVisibleTo(form.get()));
    EXPECT_EQ(form->LoadingLBL->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(form->ApplyCMD->text(), QStringLiteral("Apply Changes"));
    EXPECT_FALSE(form->ApplyCMD->isEnabled());
    EXPECT_EQ(form->QuitCMD->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(form->QuitCMD->isEnabled());
    EXPECT_FALSE(form->ItemFRA->ElementalResistanceTXT->isVisibleTo(form->ItemFRA));
    EXPECT_EQ(form->ItemFRA->ElementalResistanceTXT->text(), QStringLiteral("0"));
    EXPECT_EQ(form->CharFRA->CharLST->count(), 7);
}

TEST_F(Form1Test, MenusHaveTheirCaptionsShortcutsAndStates) {
    const struct {
        const char* name;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {"mnuOpenROM", "&Open ROM", QKeySequence(QStringLiteral("Ctrl+O")), true},
        {"mnuSaveROM", "&Save ROM", QKeySequence(QStringLiteral("Ctrl+S")), false},
        {"mnuCloseROM", "&Close ROM", QKeySequence(QStringLiteral("Ctrl+C")), false},
        {"mnuExit", "E&xit", QKeySequence(QStringLiteral("Ctrl+X")), true},
        {"mnuContents", "&Contents", QKeySequence(QStringLiteral("F1")), false},
        {"mnuTips", "&Tips and Tricks", QKeySequence(QStringLiteral("F2")), false},
        {"mnuKelbin", "&Romhacking.net", QKeySequence(QStringLiteral("F3")), true},
        {"mnuUtils", "Get ROM Utilities", QKeySequence(QStringLiteral("F4")), true},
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
    EXPECT_EQ(names(form->mnuFile), QStringList({"mnuOpenROM", "mnuSaveROM", "mnuSeparator1",
                                                 "mnuCloseROM", "mnuSeparator2", "mnuExit"}));
    EXPECT_EQ(form->mnuHelp->title(), QStringLiteral("&Help"));
    EXPECT_EQ(names(form->mnuHelp),
              QStringList({"mnuContents", "mnuTips", "mnuSeparator3", "mnuKelbin", "mnuUtils",
                           "mnuSeparator4", "mnuAbout"}));
}

TEST_F(Form1Test, WebMenusOpenTheirPagesOnly) {
    form->mnuKelbin->trigger();
    form->mnuUtils->trigger();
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
              QStringLiteral("All Files (*.*)|*.*|All SNES ROM Files (*.swc, *.smc, "
                             "*.fig)|*.smc;*.swc;*.fig|Super MagiCom ROM File (*.smc)|*.smc|Super "
                             "Wild Card ROM File (*.swc)|*.swc|Super UFO 8/Pro Fighter X ROM File "
                             "(*.fig)|*.fig"));
    EXPECT_EQ(seams.dialogs[0].initialFilter, 1);
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Mirelle - Version 1.0 - PADDED               "));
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
    EXPECT_EQ(form->windowTitle(), kDemoTitle);
    EXPECT_TRUE(form->Rom().IsOpen());
}

// Each bad input ends with the file as it was, the No-ROM title, a message that says what
// happened, and no file left open, also when another ROM was open before.
TEST_F(Form1Test, BadInputsGetAClearAnswerAndLoseNothing) {
    const QByteArray image = BuildSfcRom();
    const QString previous = WriteRom(QStringLiteral("previous.sfc"), image);
    const QString readOnly = WriteRom(QStringLiteral("readonly.sfc"), image);
    ReadOnlyGuard readOnlyFile(readOnly);
    const QString empty = WriteRom(QStringLiteral("empty.sfc"), QByteArray());
    const QString missing = roms.Path(QStringLiteral("missing.sfc"));

    const struct {
        QString name;
        QString path;
        QString message; // contained in the one message shown
    } cases[] = {
        {"cancelled", QString(), kCancelled},
        {"missing", missing, "\"" + missing + "\" could not be opened for reading and writing"},
        {"read-only", readOnly, "\"" + readOnly + "\" could not be opened for reading and writing"},
        {"0 bytes", empty, "\"" + empty + "\" is too short to be this game's ROM: it has 0 bytes"},
    };
    for (const auto& c : cases) {
        if (c.name == "read-only" && !readOnlyFile.Active())
            continue;
        SCOPED_TRACE(c.name.toStdString());
        seams.messages.clear();
        OpenThroughMenu(previous);
        ASSERT_TRUE(form->Rom().IsOpen());
        const QByteArray before = c.path.isEmpty() ? QByteArray() : ReadFile(c.path);

        OpenThroughMenu(c.path);

        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_TRUE(seams.messages[0].text.startsWith(c.message))
            << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        ExpectNoRomOpen(previous);
        if (!c.path.isEmpty()) {
            EXPECT_TRUE(ReadFile(c.path) == before);
            EXPECT_FALSE(IsOpenInThisProcess(c.path));
        }
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("815049")));
}

TEST_F(Form1Test, SizesNextToTheHeaderedSizeOpenUnchangedWithoutAMessage) {
    for (const qint64 size : {kRomSize + 511, kRomSize + 513, qint64{1} << 20}) {
        QByteArray image = BuildSfcRom();
        image.resize(size, '\x5C');
        const QString path = WriteRom(QStringLiteral("odd.sfc"), image);
        form->OpenRomAt(path);
        EXPECT_TRUE(seams.messages.isEmpty()) << size;
        EXPECT_TRUE(form->Rom().IsOpen()) << size;
        EXPECT_TRUE(ReadFile(path) == image) << size;
        EXPECT_EQ(form->windowTitle(), kDemoTitle);
    }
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

    ASSERT_EQ(seams.messages.size(), 2);
    EXPECT_EQ(seams.messages[0].text, kHeader);
    EXPECT_TRUE(seams.messages[1].text.startsWith("The header could not be removed from \"" + path))
        << seams.messages[1].text.toStdString();
    EXPECT_TRUE(ReadFile(path) == headered);
    ExpectNoRomOpen(path);
}

TEST_F(Form1Test, AFailedOpenDisablesTheFramesUntilTheNextOpen) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    OpenThroughMenu(path);
    ClickTab(QStringLiteral("char"));
    ASSERT_TRUE(form->CharFRA->isVisibleTo(form.get()));

    OpenThroughMenu(QString());
    EXPECT_FALSE(form->CharFRA->isEnabled());
    EXPECT_TRUE(form->CharFRA->isVisibleTo(form.get())); // still on screen, greyed

    OpenThroughMenu(path);
    EXPECT_TRUE(form->CharFRA->isEnabled());
    EXPECT_TRUE(form->tabs->isEnabled());
}

TEST_F(Form1Test, TabsShowOneFrameAndReloadItsFirstRecord) {
    OpenThroughMenu(WriteRom(QStringLiteral("game.sfc"), BuildSfcRom()));
    form->ItemFRA->ItemLST->addItems({"a", "b", "c"});
    form->EnemyFRA->EnemyLST->addItems({"x", "y"});
    QList<int> itemLoads, charLoads, enemyLoads;
    QObject::connect(form->ItemFRA->ItemLST, &QListWidget::currentRowChanged,
                     [&](int row) { itemLoads << row; });
    QObject::connect(form->CharFRA->CharLST, &QListWidget::currentRowChanged,
                     [&](int row) { charLoads << row; });
    QObject::connect(form->EnemyFRA->EnemyLST, &QListWidget::currentRowChanged,
                     [&](int row) { enemyLoads << row; });

    // The frame shown is also the one "Apply Changes" dispatches on.
    const struct {
        const char* key;
        QWidget* frame;
        VisibleFrame shown;
    } cases[] = {{"item", form->ItemFRA, VisibleFrame::Item},
                 {"char", form->CharFRA, VisibleFrame::Character},
                 {"enemy", form->EnemyFRA, VisibleFrame::Enemy},
                 {"misc", form->MiscFRA, VisibleFrame::Miscellaneous},
                 {"shop", nullptr, VisibleFrame::None},
                 {"future", nullptr, VisibleFrame::None}};
    for (const auto& c : cases) {
        ClickTab(QLatin1String(c.key));
        for (QWidget* frame :
             {static_cast<QWidget*>(form->ItemFRA), static_cast<QWidget*>(form->CharFRA),
              static_cast<QWidget*>(form->EnemyFRA), static_cast<QWidget*>(form->MiscFRA)})
            EXPECT_EQ(frame->isVisibleTo(form.get()), frame == c.frame) << c.key;
        EXPECT_EQ(form->ShownFrame(), c.shown) << c.key;
    }
    EXPECT_EQ(itemLoads, QList<int>{0});
    EXPECT_EQ(charLoads, QList<int>{0});
    EXPECT_EQ(enemyLoads, QList<int>{0});

    // Character 3 shown: the tab loads character 0; clicked again, it loads character 0 again.
    ClickTab(QStringLiteral("char"));
    form->CharFRA->CharLST->setCurrentRow(3);
    charLoads.clear();
    ClickTab(QStringLiteral("char"));
    ClickTab(QStringLiteral("char"));
    EXPECT_EQ(charLoads, QList<int>({0, 0}));

    // Only the left button clicks: a right or middle click on the tab keeps character 3.
    form->CharFRA->CharLST->setCurrentRow(3);
    charLoads.clear();
    const QPoint charTab = form->tabs->tabRect(form->TabIndexOf(QStringLiteral("char"))).center();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(form->tabs, button, {}, charTab);
        QTest::mouseDClick(form->tabs, button, {}, charTab);
    }
    EXPECT_TRUE(charLoads.isEmpty());
    EXPECT_EQ(form->CharFRA->CharLST->currentRow(), 3);

    // The item tab also hides the loading caption.
    form->LoadingLBL->show();
    itemLoads.clear();
    ClickTab(QStringLiteral("item"));
    EXPECT_EQ(itemLoads, QList<int>{0});
    EXPECT_FALSE(form->LoadingLBL->isVisibleTo(form.get()));
    EXPECT_EQ(form->ShownFrame(), VisibleFrame::Item);
}

TEST_F(Form1Test, ApplyStopsAtAnElementWithoutItsAmountOnEveryTab) {
    OpenThroughMenu(WriteRom(QStringLiteral("game.sfc"), BuildSfcRom()));
    const QString message = QStringLiteral(
        "You need to check one of either 50% Resistance or 80% Resistance checkboxes before you "
        "can proceed.");
    for (const char* key : {"char", "item", "misc", "enemy", "shop"}) {
        ClickTab(QLatin1String(key));
        for (const char* holder : {"16", "32", "64", "128", "0", "21", "48"}) {
            seams.messages.clear();
            form->ItemFRA->ElementalResistanceTXT->setText(QLatin1String(holder));
            QTest::mouseClick(form->ApplyCMD, Qt::LeftButton);
            const bool lacksAmount = QByteArray(holder) == "16" || QByteArray(holder) == "32" ||
                                     QByteArray(holder) == "64" || QByteArray(holder) == "128";
            ASSERT_EQ(seams.messages.size(), lacksAmount ? 1 : 0) << key << " " << holder;
            if (lacksAmount) {
                EXPECT_EQ(seams.messages[0].text, message);
                EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
                EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
            }
        }
    }
}

TEST_F(Form1Test, ApplyReportsAWriteThatDidNotReachTheFile) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    OpenThroughMenu(path);
    ClickTab(QStringLiteral("char"));

    form->Rom().WriteByte(kRomSize, 1); // past the end: refused, as a saver's stray write would be
    QTest::mouseClick(form->ApplyCMD, Qt::LeftButton);

    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_TRUE(seams.messages[0].text.startsWith("Not every change could be written to \"" + path))
        << seams.messages[0].text.toStdString();
    seams.messages.clear();
    QTest::mouseClick(form->ApplyCMD, Qt::LeftButton);
    EXPECT_TRUE(seams.messages.isEmpty()); // reported once
}

TEST_F(Form1Test, ExitAndCancelRecordTheLastVersionTheCloseBoxDoesNot) {
    const QString path = WriteRom(QStringLiteral("game.sfc"), BuildSfcRom());
    const struct {
        const char* name;
        std::function<void(Form1&)> end;
        QString lastVersion;
    } ways[] = {
        {"Exit", [](Form1& f) { f.mnuExit->trigger(); }, "1.0b"},
        {"Cancel", [](Form1& f) { QTest::mouseClick(f.QuitCMD, Qt::LeftButton); }, "1.0b"},
        {"close box", [](Form1& f) { f.close(); }, "0.9b"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
        Form1 window;
        ASSERT_TRUE(window.Start(folder.Root()));
        window.show();
        seams.nextPath = path;
        window.mnuOpenROM->trigger();
        ASSERT_TRUE(window.Rom().IsOpen());

        way.end(window);

        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(), way.lastVersion);
        EXPECT_FALSE(window.Rom().IsOpen());
        EXPECT_FALSE(IsOpenInThisProcess(path));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(settings.Value(QStringLiteral("Installed")).toString(), QStringLiteral("1/2/03"));
    }
}

TEST(Form1StartUp, TheTableFileDecidesAndTheSettingsGiveTheTitle) {
    SettingsSandbox settings;
    SeamRecorder seams;
    TempFolder folder;
    {
        Form1 form;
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
    folder.Write(QStringLiteral("mirelle.tbl"), QByteArray());
    {
        Form1 first;
        ASSERT_TRUE(first.Start(folder.Root()));
        EXPECT_EQ(first.windowTitle(), QStringLiteral("Mirelle v1.0"));
        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
                  QStringLiteral("1.0b"));
        EXPECT_TRUE(settings.Contains(QStringLiteral("Installed Path")));
    }
    {
        settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
        Form1 second;
        ASSERT_TRUE(second.Start(folder.Root()));
        EXPECT_EQ(second.windowTitle(), kNoRomTitle);
        EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
                  QStringLiteral("0.9b"));
    }
    EXPECT_EQ(seams.messages.size(), 1);
}

} // namespace
} // namespace mirelle
