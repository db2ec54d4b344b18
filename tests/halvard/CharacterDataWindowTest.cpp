/*
 * Drives the CharacterData window over an in-memory ROM image and checks which bytes its controls
 * change. A test pokes a character's record, selects that character so that the window reads it,
 * works the controls, and compares the whole image with a copy holding the expected bytes. As the
 * tests use it, a record starts with class and level, followed by four item bytes: the low seven
 * bits are the item code and 0x80 marks it equipped. The poke has to come before the selection.
 */
#include "core/StartData.h"
#include "core/StatBlockMoves.h"
#include "editors/CharacterData.h"
#include "editors/NamingWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

class CharacterDataWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Can be called again by a test that has changed the lists in `state`: the new window replaces
    // the one SetUp made.
    void Open() {
        window = std::make_unique<CharacterData>(state);
        window->show();
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    void Select(int c) { C<QComboBox>("cboName")->setCurrentIndex(c); }
    // Looked up on each call because records can move within the image. The character must have a
    // record, as the result is dereferenced unchecked.
    std::uint32_t Record(int c) const { return *startdata::RecordOffset(state, c); }
    QListWidget* Items() { return C<QListWidget>("lstItems"); }

    // Declared before the window, which works on this state, so that the window is destroyed
    // first.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<CharacterData> window;
};

TEST_F(CharacterDataWindowTest, ShowsClassLevelAndItemsWithTheEquippedFlag) {
    EXPECT_EQ(window->windowTitle(), "Character Start Data");
    EXPECT_FALSE(C<QLineEdit>("txtLevel")->isEnabled());
    EXPECT_EQ(C<QComboBox>("cboName")->count(), state.lists.heroNames.size());
    // Class 4, level 17, then the items: 0x90 is 0x80 + 16, so item 16 equipped; 0x05 is item 5;
    // 0xFF is item 127 equipped; 0x7E is item 126.
    fixture::PokeBytes(state.image, Record(3), {4, 17, 0x90, 0x05, 0xFF, 0x7E});
    const RomImage before = state.image;
    Select(3);
    // Filling the controls from the record must not set off their own writes.
    EXPECT_EQ(state.image, before);
    EXPECT_TRUE(C<QLineEdit>("txtLevel")->isEnabled());
    EXPECT_EQ(C<QComboBox>("cboClass")->currentIndex(), 4);
    EXPECT_EQ(C<QLineEdit>("txtLevel")->text(), "17");
    ASSERT_EQ(Items()->count(), 4);
    EXPECT_EQ(Items()->item(0)->text(), state.lists.itemNames[16] + " (Equipped)");
    EXPECT_EQ(Items()->item(1)->text(), state.lists.itemNames[5]);
    EXPECT_EQ(Items()->item(2)->text(), state.lists.itemNames[127] + " (Equipped)");
    EXPECT_EQ(Items()->item(3)->text(), state.lists.itemNames[126]);

    // A class byte without a class leaves the list without a selection.
    state.image[Record(4)] = 40;
    Select(4);
    EXPECT_EQ(C<QComboBox>("cboClass")->currentIndex(), -1);
}

TEST_F(CharacterDataWindowTest, UncheckingEquippedOn0x90Stores0x10) {
    fixture::PokeBytes(state.image, Record(3), {4, 17, 0x90, 0x05, 0x00, 0x7E});
    Select(3);
    const RomImage before = state.image;
    ClickEntry(Items(), 0);
    EXPECT_EQ(state.image, before);
    EXPECT_TRUE(C<QCheckBox>("chkEquipped")->isChecked());
    EXPECT_EQ(C<QComboBox>("cboItems")->currentIndex(), 16);
    Click(C<QCheckBox>("chkEquipped"));
    RomImage expected = before;
    // Offset 2 is the first item byte. Only the top bit goes: 0x90 without 0x80 is 0x10, still
    // item 16.
    expected[Record(3) + 2] = 0x10;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(Items()->item(0)->text(), state.lists.itemNames[16]);

    // Picking an item while "Equipped" is ticked stores it equipped.
    ClickEntry(Items(), 1);
    EXPECT_FALSE(C<QCheckBox>("chkEquipped")->isChecked());
    // Ticking makes entry 1 0x85. The item picked next replaces the code and keeps the flag, which
    // gives 0x80 + 9 = 0x89.
    Click(C<QCheckBox>("chkEquipped"));
    PickEntry(C<QComboBox>("cboItems"), 9);
    expected[Record(3) + 3] = 0x89;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(Items()->item(1)->text(), state.lists.itemNames[9] + " (Equipped)");
}

// Their equipped bytes would read 0xFE and 0xFF, which end the game's lists.
TEST_F(CharacterDataWindowTest, Items126And127AreNeverEquipped) {
    fixture::PokeBytes(state.image, Record(2), {1, 1, 0x7E, 0x90, 0x00, 0x00});
    Select(2);
    const RomImage before = state.image;
    ClickEntry(Items(), 0);
    // The entry holds 0x7E, item 126, so the tick is taken back at once and nothing is written.
    Click(C<QCheckBox>("chkEquipped"));
    EXPECT_FALSE(C<QCheckBox>("chkEquipped")->isChecked());
    EXPECT_EQ(state.image, before);

    // Picking one for an equipped entry clears "Equipped" and stores the plain code.
    RomImage expected = before;
    for (int code : {126, 127}) {
        ClickEntry(Items(), 1);
        if (!C<QCheckBox>("chkEquipped")->isChecked())
            Click(C<QCheckBox>("chkEquipped"));
        PickEntry(C<QComboBox>("cboItems"), code);
        EXPECT_FALSE(C<QCheckBox>("chkEquipped")->isChecked()) << code;
        expected[Record(2) + 3] = static_cast<std::uint8_t>(code);
        EXPECT_EQ(state.image, expected) << code;
        EXPECT_EQ(Items()->item(1)->text(), state.lists.itemNames[code]) << code;
    }

    // 125 is the highest code that can be equipped: 0x80 + 125 is 0xFD, just below the two values
    // that end a list.
    PickEntry(C<QComboBox>("cboItems"), 125);
    Click(C<QCheckBox>("chkEquipped"));
    expected[Record(2) + 3] = 0xFD;
    EXPECT_EQ(state.image, expected);
}

TEST_F(CharacterDataWindowTest, AnItemWithoutANameKeepsItsCodeUntilAnItemIsPicked) {
    // Leaves names for codes 0 to 99, so 0x70, which is 112, has none. The window is opened again
    // after the cut so that it is built from the shorter list.
    state.lists.itemNames = state.lists.itemNames.mid(0, 100);
    Open();
    fixture::PokeBytes(state.image, Record(1), {1, 1, 0x70, 0x01, 0x00, 0x00});
    Select(1);
    EXPECT_EQ(Items()->item(0)->text(), "(unknown 112)");
    ClickEntry(Items(), 0);
    EXPECT_EQ(C<QComboBox>("cboItems")->currentIndex(), -1);
    RomImage expected = state.image;
    Click(C<QCheckBox>("chkEquipped"));
    // The flag is added to the stored code, 0x70 + 0x80, although the drop-down has no entry
    // selected to take a code from.
    expected[Record(1) + 2] = 0xF0;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(Items()->item(0)->text(), "(unknown 112) (Equipped)");
}

TEST_F(CharacterDataWindowTest, ClassAndLevelWriteTheirBytes) {
    Select(6);
    RomImage expected = state.image;
    MessageRecorder messages;
    C<QComboBox>("cboClass")->setCurrentIndex(9);
    expected[Record(6)] = 9;
    TypeInto(C<QLineEdit>("txtLevel"), "250");
    Leave(C<QLineEdit>("txtLevel"));
    expected[Record(6) + 1] = 250;
    EXPECT_EQ(state.image, expected);
    TypeInto(C<QLineEdit>("txtLevel"), "abc");
    Leave(C<QLineEdit>("txtLevel"));
    // Exactly one message, so the valid 250 before it raised none. The refused text also gives way
    // to the stored level.
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(C<QLineEdit>("txtLevel")->text(), "250");
}

TEST_F(CharacterDataWindowTest, SelectingEveryCharacterChangesNoByte) {
    const RomImage before = state.image;
    for (int c = 0; c < C<QComboBox>("cboName")->count(); ++c) {
        Select(c);
        // The remainder spreads the clicks over the four item entries from one character to the
        // next.
        ClickEntry(Items(), c % 4);
    }
    // Closing is part of the check: it must not write anything either.
    window->close();
    EXPECT_EQ(state.image, before);
}

TEST_F(CharacterDataWindowTest, ALevelTypedAfterAnotherCharacterGotABlockLandsInTheMovedRecord) {
    // Selected before the records move, so an offset remembered from this moment would be 17 bytes
    // too low by the time the level is typed.
    Select(5);
    const std::uint32_t before = Record(5);
    ASSERT_TRUE(AddStatBlock(state, 11).moved); // the fixture's character 2 takes no further block
    ASSERT_EQ(Record(5), before + 17);
    // Copied after the move, so the level byte is the only difference expected. The field is not
    // left here: typing alone must store 33.
    RomImage expected = state.image;
    TypeInto(C<QLineEdit>("txtLevel"), "33");
    expected[Record(5) + 1] = 33;
    EXPECT_EQ(state.image, expected);
}

TEST_F(CharacterDataWindowTest, RenameOpensTheHeroNames) {
    Select(5);
    Click(C<QPushButton>("cmdRename"));
    auto* naming = TopLevelWindow<NameSpellHeroMonster>();
    ASSERT_NE(naming, nullptr);
    // The naming window keeps several kinds of names in one list, where the hero names start at
    // entry 44; character 5 is entry 49.
    EXPECT_EQ(Control<QComboBox>(naming, "cboName")->currentIndex(), 44 + 5);
    EXPECT_EQ(Control<QLineEdit>(naming, "txtName")->text(), state.lists.heroNames[5]);
    delete naming; // closing would only delete it once an event loop runs
}

} // namespace
} // namespace halvard
