#include "core/StatBlockMoves.h"
#include "core/StatBlockRecord.h"
#include "core/StatBlocks.h"
#include "editors/CharacterStats.h"
#include "editors/InsertStats.h"
#include "tools/StatCalculator.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

namespace halvard {
namespace {

using namespace testing_support;
using statblock::LocateStatBlock;

// Fixture blocks: 0 and 1 are character 0's, 2 to 4 character 1's (block 3 ends in 0xFE),
// block 10 is character 4's second, character 11 has a single block.
constexpr int kCharacterOneFirst = 2;
constexpr int kUsesBaseList = 3;
constexpr int kLaterBlock = 10;
constexpr int kSingleBlockCharacter = 11;

std::uint32_t BlockAt(const EditorState& state, int n) {
    return LocateStatBlock(state, static_cast<unsigned>(n))->block;
}

class CharacterStatsWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<CharacterStats> Open(int block) {
        auto window = std::make_unique<CharacterStats>(state);
        window->show();
        Control<QComboBox>(window.get(), "cboName")->setCurrentIndex(block);
        return window;
    }

    EditorState state = OpenedFixtureState();
};

// Each typed character is stored when it makes an acceptable value; when the field is left with
// a refused one (254 would read as a terminator), "25" on the way is taken back.
TEST_F(CharacterStatsWindowTest, StatFieldsKeepTheTerminatorsFree) {
    struct Case {
        const char* field;
        QString typed;
        std::optional<std::uint8_t> stored; // none: the byte stays as it was
        bool complains;
        std::uint32_t offset; // within the block, or within the sprite slot
        bool sprite;
    };
    const Case cases[] = {
        {"txtHp", "254", {}, true, 2, false},
        {"txtHp", "253", 253, false, 2, false},
        {"txtAgiProjected", "12.5", 12, false, 15, false},
        {"txtDef", "7.5", 8, false, 11, false}, // halves go to the even neighbour
        {"txtBattleModel", "254", {}, true, 1, true},
        {"txtBattlePalette", "253", 253, false, 2, true},
    };
    for (const Case& c : cases) {
        state = OpenedFixtureState();
        const auto window = Open(kLaterBlock);
        const auto at = *LocateStatBlock(state, kLaterBlock);
        RomImage expected = state.image;
        if (c.stored)
            expected[(c.sprite ? at.sprite : at.block) + c.offset] = *c.stored;
        MessageRecorder messages;
        auto* field = Control<QLineEdit>(window.get(), c.field);
        TypeInto(field, c.typed);
        Leave(field);
        EXPECT_TRUE(state.image == expected) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(messages.texts, c.complains ? QStringList{"Invalid Input"} : QStringList{})
            << c.field;
    }
}

TEST_F(CharacterStatsWindowTest, ShowsTheBlockAndStoresGrowthCodesByPosition) {
    // A growth list whose codes are not its positions: the byte picks by position, choosing
    // stores the code.
    state.lists.statGrowthCodes = {{7, "Alpha"}, {3, "Beta"}, {9, "Gamma"}};
    const std::uint32_t block = BlockAt(state, kLaterBlock);
    state.image[block + 1] = 1; // HP growth: position 1
    const auto window = Open(kLaterBlock);
    auto* growth = Control<QComboBox>(window.get(), "cboHpGrowth");
    EXPECT_EQ(growth->currentText(), "Beta");
    EXPECT_EQ(Control<QLineEdit>(window.get(), "txtHp")->text(),
              QString::number(state.image[block + 2]));
    EXPECT_TRUE(Control<QLineEdit>(window.get(), "txtHp")->isEnabled());

    RomImage expected = state.image;
    expected[block + 1] = 9;
    growth->setCurrentIndex(2);
    EXPECT_TRUE(state.image == expected);
}

TEST_F(CharacterStatsWindowTest, UseBaseClassListBoxWritesTheTerminator) {
    const auto window = Open(0);
    auto* box = Control<QCheckBox>(window.get(), "chkUsePrevious");
    EXPECT_FALSE(box->isEnabled()) << "block 0 has no base class list";

    Control<QComboBox>(window.get(), "cboName")->setCurrentIndex(kCharacterOneFirst);
    EXPECT_TRUE(box->isEnabled()) << "also a character's first block";
    EXPECT_FALSE(box->isChecked());

    Control<QComboBox>(window.get(), "cboName")->setCurrentIndex(kUsesBaseList);
    EXPECT_TRUE(box->isChecked());
    const std::uint32_t terminator = LocateStatBlock(state, kUsesBaseList)->terminator;
    RomImage expected = state.image;
    Click(box);
    expected[terminator] = 0xFF;
    EXPECT_TRUE(state.image == expected);
    Click(box);
    expected[terminator] = 0xFE;
    EXPECT_TRUE(state.image == expected);
}

TEST_F(CharacterStatsWindowTest, SpellsShowTheirNamesAndAnUnknownCodeTheLastEntry) {
    const CodeList& spells = state.lists.spellCodes;
    int unknown = 0;
    while (std::any_of(spells.begin(), spells.end(),
                       [&](const CodeEntry& e) { return e.code == unknown; }))
        ++unknown;
    const std::uint32_t block = BlockAt(state, kLaterBlock);
    state.image[block + 19] = static_cast<std::uint8_t>(unknown); // pair 1's spell
    const auto window = Open(kLaterBlock);
    auto* list = Control<QListWidget>(window.get(), "lstSpells");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), spells.back().name);

    // Clicking a pair shows it without writing; choosing a spell and typing a level write it.
    const RomImage before = state.image;
    ClickEntry(list, 0);
    EXPECT_EQ(Control<QLineEdit>(window.get(), "txtSpellLevel")->text(),
              QString::number(state.image[block + 16]));
    EXPECT_TRUE(state.image == before);

    RomImage expected = state.image;
    PickEntry(Control<QComboBox>(window.get(), "cboSpell"), 4);
    expected[block + 17] = static_cast<std::uint8_t>(spells[4].code);
    EXPECT_EQ(list->item(0)->text(), spells[4].name);
    MessageRecorder messages;
    auto* level = Control<QLineEdit>(window.get(), "txtSpellLevel");
    TypeInto(level, "254");
    Leave(level);
    EXPECT_TRUE(state.image == expected) << "254 is refused; 25 on the way is taken back";
    TypeInto(level, "40");
    expected[block + 16] = 40;
    EXPECT_TRUE(state.image == expected);
    EXPECT_TRUE(messages.texts.isEmpty()) << "the level field never complains";
}

TEST_F(CharacterStatsWindowTest, AddAndRemoveSpellSlotMoveTheAreaAndShowTheNewPair) {
    EditorState expected = state;
    ASSERT_TRUE(AddSpellSlot(expected, kCharacterOneFirst).moved);
    const auto window = Open(kCharacterOneFirst);
    auto* list = Control<QListWidget>(window.get(), "lstSpells");
    const int pairs = list->count();

    Click(Control<QPushButton>(window.get(), "cmdAddSpell"));
    EXPECT_TRUE(state.image == expected.image);
    EXPECT_EQ(list->count(), pairs + 1);

    ASSERT_TRUE(RemoveSpellSlot(expected, kCharacterOneFirst).moved);
    ClickEntry(list, 0); // the last pair goes whichever is selected
    Click(Control<QPushButton>(window.get(), "cmdRemoveSpell"));
    EXPECT_TRUE(state.image == expected.image);
    EXPECT_EQ(list->count(), pairs);
}

TEST_F(CharacterStatsWindowTest, AddSpellSlotBeyondTheGrowthLimitSaysSoAndChangesNothing) {
    // 250 slots grow the area by 500 bytes: one more is still allowed, the next is not. They are
    // spread over every block, so that no character outgrows its pointer slot.
    for (unsigned i = 0; i < 250; ++i)
        ASSERT_TRUE(AddSpellSlot(state, i % state.statBlockCount).moved) << i;
    const auto window = Open(kLaterBlock);
    MessageRecorder messages;
    auto* add = Control<QPushButton>(window.get(), "cmdAddSpell");
    Click(add);
    EXPECT_TRUE(messages.texts.isEmpty());
    const RomImage before = state.image;
    Click(add);
    EXPECT_EQ(messages.texts, QStringList{kSpellAreaLimitMessage});
    EXPECT_TRUE(state.image == before);
}

TEST_F(CharacterStatsWindowTest, HideSpellListTogglesTheFrameAndCaption) {
    const auto window = Open(0);
    auto* button = Control<QPushButton>(window.get(), "cmdShow");
    auto* list = Control<QListWidget>(window.get(), "lstSpells");
    Click(button);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(button->text(), "Show Spell List");
    Click(button);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(button->text(), "Hide Spell List");
}

// A spell slot added in one window moves the block another window shows: the HP typed there
// lands in the moved block.
TEST_F(CharacterStatsWindowTest, AnEditAfterAMoveInAnotherWindowLandsInTheMovedBlock) {
    const auto first = Open(kCharacterOneFirst);
    const auto second = Open(kLaterBlock);
    Click(Control<QPushButton>(first.get(), "cmdAddSpell"));

    EditorState expected = OpenedFixtureState();
    ASSERT_TRUE(AddSpellSlot(expected, kCharacterOneFirst).moved);
    expected.image[BlockAt(expected, kLaterBlock) + 2] = 77;
    auto* hp = Control<QLineEdit>(second.get(), "txtHp");
    TypeInto(hp, "77");
    Leave(hp);
    EXPECT_TRUE(state.image == expected.image);
}

class InsertStatsWindowTest : public CharacterStatsWindowTest {
protected:
    void SetUp() override {
        insert = std::make_unique<InsertStats>(state);
        insert->show();
    }
    void Choose(int character) {
        ClickEntry(Control<QListWidget>(insert.get(), "lstBlocks"), character);
    }
    QString Count() { return Control<QLabel>(insert.get(), "Label1")->text(); }

    std::unique_ptr<InsertStats> insert;
};

TEST_F(InsertStatsWindowTest, AddAndRemoveSlotGiveAndTakeTheLastBlock) {
    const RomImage original = state.image;
    Choose(kSingleBlockCharacter);
    EXPECT_EQ(Count(), "Stat Blocks: 1");

    EditorState expected = state;
    ASSERT_TRUE(AddStatBlock(expected, kSingleBlockCharacter).moved);
    Click(Control<QPushButton>(insert.get(), "cmdAdd"));
    EXPECT_TRUE(state.image == expected.image);
    EXPECT_EQ(Count(), "Stat Blocks: 2");

    // A stats window opened now lists the new block.
    const auto window = Open(0);
    EXPECT_EQ(Control<QComboBox>(window.get(), "cboName")->count(), fixture::kBlockCount + 1);

    ASSERT_TRUE(RemoveStatBlock(expected, kSingleBlockCharacter).moved);
    Click(Control<QPushButton>(insert.get(), "cmdRemove"));
    EXPECT_TRUE(state.image == expected.image);
    EXPECT_EQ(Count(), "Stat Blocks: 1");
    Click(Control<QPushButton>(insert.get(), "cmdRemove"));
    EXPECT_TRUE(state.image == expected.image) << "a character keeps its one block";
}

// A list that takes the focus marks its first entry without selecting it: that chooses no one.
TEST_F(InsertStatsWindowTest, GivingTheListTheFocusChoosesNoCharacter) {
    auto* list = Control<QListWidget>(insert.get(), "lstBlocks");
    QApplication::setActiveWindow(insert.get());
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    ASSERT_TRUE(list->selectedItems().isEmpty());
    const RomImage before = state.image;
    Click(Control<QPushButton>(insert.get(), "cmdAdd"));
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(Count(), "Stat Blocks:");
}

// The window lists the characters once, when it opens; another image opened since may hold fewer.
// A character beyond the index is refused without a word, and nothing is read past its end.
TEST_F(InsertStatsWindowTest, ACharacterTheIndexNoLongerHoldsIsRefusedSilently) {
    Choose(fixture::kCharacterCount - 1);
    EditorState shorter = fixture::MakeState(); // its pointer table ends after two characters
    WriteRomPointer(shorter.image, rom::kStatBlockPointerTable + 8, 0);
    ASSERT_TRUE(ResolveTableOffsets(shorter));
    ASSERT_EQ(shorter.characterBlockEnds.size(), 2u);
    state = std::move(shorter);
    const RomImage before = state.image;

    MessageRecorder messages;
    Click(Control<QPushButton>(insert.get(), "cmdAdd"));
    Click(Control<QPushButton>(insert.get(), "cmdRemove"));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(state.image == before);
}

// A block added or taken away in front of the block a stats window shows renumbers it: the
// window keeps editing the same block where it now lies.
TEST_F(InsertStatsWindowTest, AStatsWindowKeepsEditingItsBlockAfterBlocksMove) {
    const auto window = Open(kLaterBlock);
    const auto removed = Open(4); // character 1's last block
    Choose(1);
    Click(Control<QPushButton>(insert.get(), "cmdRemove"));

    EditorState expected = OpenedFixtureState();
    ASSERT_TRUE(RemoveStatBlock(expected, 1).moved);
    expected.image[BlockAt(expected, kLaterBlock - 1) + 2] = 66;
    auto* hp = Control<QLineEdit>(window.get(), "txtHp");
    TypeInto(hp, "66");
    Leave(hp);
    EXPECT_TRUE(state.image == expected.image);

    // The window whose block went away writes nothing.
    auto* gone = Control<QLineEdit>(removed.get(), "txtHp");
    TypeInto(gone, "55");
    Leave(gone);
    EXPECT_TRUE(state.image == expected.image);
}

TEST(CharacterStatsCommands, SharedWindowFirstThenIndependentOnesAndOneInsertionWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("game.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
    EditorState state = fixture::MakeState();
    MainWindow main(state);
    main.show();
    ASSERT_TRUE(main.openRom(path));
    QMdiArea* area = main.mdiArea();
    const auto trigger = [&](const char* name) {
        main.findChild<QAction*>(QLatin1String(name))->trigger();
    };
    const auto windows = [&] { return area->findChildren<CharacterStats*>(); };

    trigger("mnuCharacterStats");
    ASSERT_EQ(windows().size(), 1);
    CharacterStats* shared = windows().front();
    EXPECT_EQ(shared->openMarker, "0");
    trigger("mnuCharacterStats");
    trigger("mnuCharacterStats");
    EXPECT_EQ(windows().size(), 3);

    // Closing the shared window makes the next command open it afresh, and nothing more.
    shared->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(windows().size(), 2);
    trigger("mnuCharacterStats");
    EXPECT_EQ(windows().size(), 3);

    trigger("mnuExpandStatTable");
    trigger("mnuExpandStatTable");
    const auto inserts = area->findChildren<InsertStats*>();
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(area->activeSubWindow(), inserts.front()->parentWidget());
    EXPECT_EQ(inserts.front()->findChild<QListWidget*>("lstBlocks")->count(),
              fixture::kCharacterCount);
    area->closeAllSubWindows();
}

TEST(CharacterStatsCommands, TheStatCalculatorReadsTheSharedWindowOpeningItWhenItIsNotOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("game.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
    EditorState state = fixture::MakeState();
    MainWindow main(state);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(main.openRom(path));
    QMdiArea* area = main.mdiArea();
    const auto trigger = [&](const char* name) {
        main.findChild<QAction*>(QLatin1String(name))->trigger();
    };

    trigger("mnuStatCalculator");
    auto* calculator = area->findChild<StatCalculator*>();
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(area->findChildren<CharacterStats*>().isEmpty());
    QTest::mouseClick(calculator->findChild<QPushButton*>("cmdEstimate"), Qt::LeftButton);

    // The shared window opened with its first entry selected and its marker at "0", so the
    // next "Character Stats" command opens an independent window beside it.
    const auto windows = area->findChildren<CharacterStats*>();
    ASSERT_EQ(windows.size(), 1);
    auto* name = windows.front()->findChild<QComboBox*>("cboName");
    EXPECT_EQ(name->currentIndex(), 0);
    EXPECT_EQ(windows.front()->openMarker, "0");
    // The calculator took the focus back from the window it opened.
    EXPECT_EQ(area->activeSubWindow(), calculator->parentWidget());
    EXPECT_TRUE(calculator->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(calculator->windowTitle(), "Stat Calculator - " + name->currentText());
    EXPECT_FALSE(calculator->findChild<QPlainTextEdit*>("txtOutput")->toPlainText().isEmpty());
    trigger("mnuCharacterStats");
    EXPECT_EQ(area->findChildren<CharacterStats*>().size(), 2);
    area->closeAllSubWindows();
}

} // namespace
} // namespace halvard
