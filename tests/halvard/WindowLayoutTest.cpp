#include "GrabForLook.h"
#include "Wine.h"
#include "editors/Item.h"
#include "editors/Levels.h"
#include "editors/Monsters.h"
#include "editors/NamingWindow.h"
#include "forms/FormHelpers.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyleOption>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;

// The room a laptop screen of 1366 x 768 leaves a window once the desktop's panel and the main
// window's own title bar are taken away.
constexpr QSize kLaptopRoom(1280, 640);

// The names of the controls the focus visits, pressing Tab from `first` until it has visited
// as many as `expected` names, one line each.
std::string TabWalk(QWidget* first, const QStringList& expected) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names.append(QApplication::focusWidget()->objectName());
    }
    return names.join('\n').toStdString();
}

// The expected walk, in TabWalk's form.
std::string Lines(const QStringList& names) {
    return names.join('\n').toStdString();
}

// Shows the window active, as the user sees it, so that it takes the keyboard.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QStringList Names(const char* prefix, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i));
    return names;
}

// The main window as large as a laptop screen, with the fixture image open.
class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
        window.resize(1366, 768);
        window.show();
        ASSERT_TRUE(window.openRom(path));
    }

    // Runs the menu command and returns the child window it opened.
    QMdiSubWindow* Open(const char* command) {
        const auto before = window.mdiArea()->subWindowList();
        window.findChild<QAction*>(QLatin1String(command))->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow* frame : window.mdiArea()->subWindowList()) {
            if (!before.contains(frame))
                return frame;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    EditorState state = OpenedFixtureState();
    MainWindow window{state};
};

TEST_F(WindowLayoutTest, EveryWindowOpensWhollyInsideTheMainWindowOfALaptopScreen) {
    const QRect room = window.mdiArea()->viewport()->rect();
    for (const char* command :
         {"mnuCharacterStartData", "mnuCharacterStats", "mnuExpandStatTable", "mnuClass",
          "mnuLevels", "mnuPromotions", "mnuMonsters", "mnuItems", "mnuShops", "mnuSpells",
          "mnuSpecial", "mnuNameItemsClass", "mnuNameSpellsHeroesMonsters", "mnuStatCalculator",
          "mnuDamageCalculator", "mnuUsers", "mnuDevelopers", "mnuAbout", "mnuTables"}) {
        SCOPED_TRACE(command);
        QMdiSubWindow* frame = Open(command);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(room.contains(frame->geometry())) << frame->width() << "x" << frame->height();
        EXPECT_LE(frame->width(), kLaptopRoom.width());
        EXPECT_LE(frame->height(), kLaptopRoom.height());

        // The title shows whole beside the title bar's buttons.
        QStyleOptionTitleBar bar;
        bar.initFrom(frame);
        bar.rect = QRect(0, 0, frame->width(),
                         frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
        bar.titleBarFlags = frame->windowFlags();
        const QRect title = frame->style()->subControlRect(QStyle::CC_TitleBar, &bar,
                                                           QStyle::SC_TitleBarLabel, frame);
        EXPECT_GE(title.width(), bar.fontMetrics.horizontalAdvance(frame->windowTitle()));
        testing_common::SaveForLook(window, QStringLiteral("HalvardEdit-") + command);
        for (QMdiSubWindow* opened : window.mdiArea()->subWindowList())
            opened->close(); // the stat calculator opens Character Stats too
        QApplication::processEvents();
    }
}

// The main window maximised on a laptop's 1366 x 768 screen at 100% and at 125% scaling: in
// device-independent pixels the screen is 1366 x 768 or 1093 x 614, less the desktop's panel and
// the window's title bar. Every window opens with its title bar in view, and a window larger
// than the frame is reached whole with the frame's scroll bars, its lower edge above the status
// bar. Sizes in device-independent pixels do not change with the scaling, so one run shows both.
TEST_F(WindowLayoutTest, EveryWindowIsReachedWholeAtOneHundredAndOneHundredTwentyFivePercent) {
    // Wine's offscreen platform finds the fonts but draws every character as a box wider than
    // any real glyph, so text-sized controls outgrow what real fonts give them; the windows are
    // looked at under Wine's own window system instead.
    if (testing_common::RunsUnderWine())
        GTEST_SKIP() << "Wine's offscreen platform draws boxes for text, wider than any font";
    constexpr int kPanel = 32;
    constexpr int kTitleBar = 40;
    for (const double scale : {1.0, 1.25}) {
        const QSize room(qRound(1366 / scale), qRound(768 / scale) - kPanel - kTitleBar);
        window.resize(room);
        QApplication::processEvents();
        QMdiArea* area = window.mdiArea();
        for (const char* command :
             {"mnuCharacterStartData", "mnuCharacterStats", "mnuExpandStatTable", "mnuClass",
              "mnuLevels", "mnuPromotions", "mnuMonsters", "mnuItems", "mnuShops", "mnuSpells",
              "mnuSpecial", "mnuNameItemsClass", "mnuNameSpellsHeroesMonsters", "mnuStatCalculator",
              "mnuDamageCalculator", "mnuUsers", "mnuTables"}) {
            SCOPED_TRACE(std::string(command) + " at " + std::to_string(scale));
            QMdiSubWindow* frame = Open(command);
            ASSERT_NE(frame, nullptr);
            area->setActiveSubWindow(frame);
            QApplication::processEvents();
            const QRect shown = area->viewport()->rect();
            const QRect placed = frame->geometry();
            EXPECT_TRUE(shown.contains(placed.topLeft()));
            // What lies beyond the frame's edges is reached with its scroll bars.
            const int below = placed.bottom() - shown.bottom();
            const int right = placed.right() - shown.right();
            if (below > 0) {
                EXPECT_TRUE(area->verticalScrollBar()->isVisible());
                EXPECT_GE(area->verticalScrollBar()->maximum() - area->verticalScrollBar()->value(),
                          below);
            }
            if (right > 0) {
                EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
                EXPECT_GE(area->horizontalScrollBar()->maximum() -
                              area->horizontalScrollBar()->value(),
                          right);
            }
            // A window that may change its size opens no larger than the frame.
            if (!KeepsFixedSize(frame->widget())) {
                EXPECT_LE(placed.width(), shown.width());
                EXPECT_LE(placed.height(), shown.height());
            }
            testing_common::SaveForLook(window, QStringLiteral("HalvardEdit-%1-%2")
                                                    .arg(qRound(scale * 100))
                                                    .arg(QLatin1String(command)));
            for (QMdiSubWindow* opened : area->subWindowList())
                opened->close();
            QApplication::processEvents();
        }
    }
    // The dialogs of their own fit the smaller room with their title bars.
    const QSize smallest(qRound(1366 / 1.25), qRound(768 / 1.25) - kPanel - kTitleBar);
    for (const char* command : {"mnuOpenRom", "mnuSmdToBin"}) {
        SCOPED_TRACE(command);
        window.findChild<QAction*>(QLatin1String(command))->trigger();
        QApplication::processEvents();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_LE(dialog->frameGeometry().width(), smallest.width());
        EXPECT_LE(dialog->frameGeometry().height(), smallest.height());
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowLayoutTest, EditorWindowsKeepTheirSizeWithoutAMaximiseButton) {
    for (const char* command : {"mnuMonsters", "mnuClass", "mnuCharacterStats", "mnuItems"}) {
        SCOPED_TRACE(command);
        QMdiSubWindow* frame = Open(command);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(frame->widget()->minimumSize(), frame->widget()->maximumSize());
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    }
    // The help reader is text to read at any size.
    QMdiSubWindow* reader = Open("mnuUsers");
    EXPECT_TRUE(reader->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_GE(reader->widget()->width(), 600);
    EXPECT_GE(reader->widget()->height(), 400);
}

TEST_F(WindowLayoutTest, TheInventoryAndSpellListsShowAllFourEntries) {
    for (const char* command : {"mnuMonsters", "mnuCharacterStartData"}) {
        SCOPED_TRACE(command);
        QWidget* editor = Open(command)->widget();
        Control<QComboBox>(editor, "cboName")->setCurrentIndex(1);
        for (auto* list : editor->findChildren<QListWidget*>()) {
            ASSERT_EQ(list->count(), 4) << list->objectName().toStdString();
            for (int row = 0; row < list->count(); ++row) {
                EXPECT_TRUE(
                    list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
                    << list->objectName().toStdString() << " entry " << row;
            }
        }
    }
}

TEST(WindowTabOrder, ItemsWalksDownTheFieldsThenAcrossTheClasses) {
    EditorState state = OpenedFixtureState();
    Item window(state);
    ShowActive(window);
    auto* names = Control<QComboBox>(&window, "cboName");
    names->setCurrentIndex(1);
    const QStringList expected =
        QStringList{"cmdSortName",   "cmdSortIndex",      "cmdRename",     "cboType",
                    "cboSpell",      "cboAttributeCode1", "txtAttribute1", "cboAttributeCode2",
                    "txtAttribute2", "txtMinRange",       "txtMaxRange",   "txtValue"} +
        Names("chkClass", 32) + QStringList{"cboName"};
    EXPECT_EQ(TabWalk(names, expected), Lines(expected));
}

TEST(WindowTabOrder, LevelsWalksTheFramesFromTopToBottom) {
    EditorState state = OpenedFixtureState();
    Levels window(state);
    ShowActive(window);
    const QStringList expected{"txtMaxLevelPro", "txtProLevel", "txtMaxLevel"};
    EXPECT_EQ(TabWalk(Control<QLineEdit>(&window, "txtMaxLevel"), expected), Lines(expected));
}

// The box of codes takes no tab characters: Tab moves on, as it does from every field.
TEST(WindowTabOrder, TheNamingWindowMovesOnFromTheCodesBox) {
    EditorState state = OpenedFixtureState();
    NameItemClass window(state);
    ShowActive(window);
    auto* names = Control<QComboBox>(&window, "cboName");
    names->setCurrentIndex(1);
    const QStringList expected{"txtName", "txtNameData", "cboName"};
    EXPECT_EQ(TabWalk(names, expected), Lines(expected));
}

// Down the first column, then the second, then the third; the arrow keys move within a group
// of options.
TEST(WindowTabOrder, MonstersWalksDownEachColumnFromLeftToRight) {
    EditorState state = OpenedFixtureState();
    Monsters window(state);
    ShowActive(window);
    auto* names = Control<QComboBox>(&window, "cboName");
    names->setCurrentIndex(1);
    QStringList expected = {"cmdRename",      "txtLevel",         "txtHPTimes", "txtHP",
                            "txtMP",          "txtATK",           "txtDEF",     "txtAGI",
                            "txtMove",        "cboMoveType",      "txtGold",    "txtSpellpower",
                            "txtBattleModel", "txtBattlePalette", "chkMinor",   "chkMajor"};
    for (const char* box : {"chk25Wind", "chk50Wind", "chk25Lightning", "chk50Lightning",
                            "chk25Ice", "chk50Ice", "chk25Fire", "chk50Fire"})
        expected.append(QLatin1String(box));
    // Each option group is entered at its first option, top left: 7 stands first among the
    // critical chances.
    expected += QStringList{"optCounter_0", "optDouble_0", "optCritical_7", "lstItems", "cboItems",
                            "chkEquipped",  "lstSpells",   "cboSpell",      "cboName"};
    EXPECT_EQ(TabWalk(names, expected), Lines(expected));
}

} // namespace
} // namespace halvard
