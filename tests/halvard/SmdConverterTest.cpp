/*
 * Tests the converter dialog inside the main window, from opening a dump to editing and saving the
 * converted image. The setup writes a dump to a temporary folder, opens it and triggers the menu
 * action that brings up the dialog. The tests then type into its path field, press its buttons and
 * record the messages shown, checking the files, the shared EditorState and the menus. After a
 * successful conversion the editors are opened as well, to show that they read the new image.
 */
#include "ui/SmdConverter.h"
#include "editors/Item.h"
#include "editors/Shops.h"
#include "editors/Special.h"
#include "editors/Spells.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "SmdDump.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;

using fixture::Bytes;
using fixture::ReadFile;

// The main window with an SMD dump of the fixture image opened and the converter shown.
class SmdConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(fixture::WriteImageFile(fixture::MakeSmdDump(raw), smdPath));
        window.show();
        ASSERT_TRUE(window.openRom(smdPath));
        // While an unconverted dump is open the Edit menu stays disabled. The tests use this to
        // tell whether a conversion took place.
        ASSERT_FALSE(MenuEnabled("mnuEdit"));
        Trigger("mnuSmdToBin");
        // The dialog exists only once the action has been triggered, so it is looked up afterwards
        // among the window's children.
        converter = window.findChild<SmdConverter*>();
        ASSERT_NE(converter, nullptr);
        text1 = Control<QLineEdit>(converter, "Text1");
    }
    // Closes the editors a test opened while the window and the state are both still alive.
    void TearDown() override { window.mdiArea()->closeAllSubWindows(); }

    void Trigger(const char* action) {
        QAction* found = window.findChild<QAction*>(QLatin1String(action));
        // A fatal assertion leaves only this helper, not the calling test, which goes on after
        // recording the failure.
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    bool MenuEnabled(const char* menu) {
        return window.findChild<QMenu*>(QLatin1String(menu))->isEnabled();
    }
    template <typename W> W* LastWindow() {
        // Keeps the last match in the area's list, which by default is in order of creation, so
        // the newest editor of the wanted type is returned, or null if none is open.
        W* last = nullptr;
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
            if (auto* found = qobject_cast<W*>(sub->widget()))
                last = found;
        }
        return last;
    }

    QTemporaryDir dir;
    // The paths need the folder, so they are declared after it. In the same way the window comes
    // after the state it is built on and is destroyed before it.
    const QString smdPath = dir.filePath("game.smd");
    const QString binPath = dir.filePath("game.bin");
    const RomImage raw = fixture::BuildImage();
    EditorState state = fixture::MakeState();
    MainWindow window{state};
    SmdConverter* converter = nullptr;
    QLineEdit* text1 = nullptr;
};

TEST_F(SmdConverterTest, SaveWritesTheRawImageOpensItAndEveryEditorShowsItsTables) {
    EXPECT_EQ(converter->windowTitle(), "SMD -> BIN Converter");
    // The dialog proposes a target by itself: the dump's path with its ending replaced.
    EXPECT_EQ(text1->text(), binPath);
    const QByteArray dump = ReadFile(smdPath);

    // Created before the click, so that it is in place when the message appears.
    MessageRecorder messages;
    Click(Control<QPushButton>(converter, "cmdSave"));
    EXPECT_EQ(messages.texts, QStringList{"Saved~!"});
    EXPECT_TRUE(converter->isVisible()); // the dialog stays open
    EXPECT_EQ(ReadFile(binPath), Bytes(raw));
    EXPECT_TRUE(state.image == raw);
    EXPECT_EQ(state.romPath, binPath);
    for (const char* menu : {"mnuEdit", "mnuEditNames", "mnuMisc", "mnuConvert"})
        EXPECT_TRUE(MenuEnabled(menu)) << menu;
    // Cancel may hide the dialog or delete it. The QPointer turns null if it is deleted, and
    // sending the deferred deletions makes a pending one happen now, so either result can be
    // checked without touching a dead object.
    const QPointer<SmdConverter> shown = converter;
    Click(Control<QPushButton>(converter, "cmdCancel"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());

    // The editors read the converted image's tables.
    Trigger("mnuItems");
    EXPECT_EQ(Control<QComboBox>(LastWindow<Item>(), "cboName")->count(), 128);
    Trigger("mnuSpells");
    EXPECT_EQ(Control<QComboBox>(LastWindow<Spells>(), "cboName")->count(), 89);
    Trigger("mnuSpecial");
    EXPECT_EQ(Control<QComboBox>(LastWindow<Special>(), "cboName")->count(), 177);
    Trigger("mnuShops");
    Shops* shops = LastWindow<Shops>();
    // Entry 30 is the reserve, which holds five slots in the fixture image.
    Control<QComboBox>(shops, "cboName")->setCurrentIndex(30);
    EXPECT_EQ(Control<QListWidget>(shops, "lstInventory")->count(), 5);

    // A later save writes the raw image, with its edits, to the new file only.
    Control<QComboBox>(shops, "cboName")->setCurrentIndex(0);
    // Store 0 is selected for this because the reserve's own slots are fixed. The added slot makes
    // the image differ from the converted file, so the save has something new to write.
    Click(Control<QPushButton>(shops, "cmdAddSlot"));
    ASSERT_FALSE(state.image == raw);
    messages.texts.clear();
    Trigger("mnuSaveRom");
    EXPECT_EQ(messages.texts, QStringList{"Saved~!"});
    EXPECT_EQ(ReadFile(binPath), Bytes(state.image));
    EXPECT_EQ(ReadFile(smdPath), dump);
}

TEST_F(SmdConverterTest, ATargetThatCannotBeWrittenIsNamedAndChangesNothing) {
    const RomImage before = state.image;
    const QString unwritable = dir.filePath("missing/folder/game.bin");
    for (const QString& target : {unwritable, QString()}) {
        // Selecting everything lets the typed path replace the proposed one. Typing an empty
        // string would press no key and leave the old path, so the empty case uses Backspace.
        text1->selectAll();
        if (target.isEmpty())
            QTest::keyClick(text1, Qt::Key_Backspace);
        else
            QTest::keyClicks(text1, target);
        // Each target gets its own recorder, so exactly one message must belong to this click.
        MessageRecorder messages;
        Click(Control<QPushButton>(converter, "cmdSave"));
        ASSERT_EQ(messages.texts.size(), 1) << target.toStdString();
        EXPECT_TRUE(messages.texts[0].startsWith("The converted image could not be written"));
        if (!target.isEmpty()) {
            EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(target)));
        }
        EXPECT_TRUE(state.image == before);
        EXPECT_EQ(state.romPath, smdPath);
        EXPECT_TRUE(state.unconvertedSmd);
        EXPECT_FALSE(MenuEnabled("mnuEdit"));
    }
    // After both failed attempts the folder must hold the dump alone, with no target or partly
    // written file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.smd"});
}

} // namespace
} // namespace halvard
