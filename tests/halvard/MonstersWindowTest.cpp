/*
 * Drives the Monsters window through its controls and checks the image bytes that result. A test
 * usually pokes bytes into the shared state, selects a monster so the window loads them, acts on
 * controls, then compares the whole image with an expected copy changed by hand. The poking has to
 * come before the selection, since that is when the controls are filled. Where bad input is typed,
 * a MessageRecorder catches the messages, so no box waits for an answer.
 */
#include "core/MonsterRecord.h"
#include "editors/Monsters.h"
#include "editors/NamingWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace halvard {
namespace {

using namespace testing_support;

class MonstersWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Monsters>(state);
        window->show();
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    QLineEdit* Field(const char* name) { return C<QLineEdit>(name); }
    void Select(int m) { C<QComboBox>("cboName")->setCurrentIndex(m); }
    // Dereferences the optional unchecked, so m has to be a monster with a record, 0 to 102 here.
    std::uint32_t Record(int m) const { return *monster::RecordOffset(state, m); }
    std::uint32_t Sprite(int m) const {
        return state.battleSpriteTableOffset + 270 + 2 * static_cast<std::uint32_t>(m);
    }

    // Declared before the window, which works on this state, so that the window is destroyed
    // first.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Monsters> window;
};

TEST_F(MonstersWindowTest, OffersTheFirst103MonstersWithFieldsDisabledUntilOneIsSelected) {
    EXPECT_EQ(window->windowTitle(), "Monsters");
    EXPECT_EQ(C<QComboBox>("cboName")->count(), 103);
    EXPECT_EQ(C<QComboBox>("cboName")->itemText(102), state.lists.monsterNames[102]);
    EXPECT_FALSE(Field("txtGold")->isEnabled());
    EXPECT_FALSE(C<QRadioButton>("optCritical_3")->isEnabled());
    Select(102);
    EXPECT_TRUE(Field("txtGold")->isEnabled());
    EXPECT_TRUE(C<QRadioButton>("optCritical_3")->isEnabled());
}

// Each number field says which bytes of the shown monster it edits and what it takes, and is
// named by its caption.
TEST_F(MonstersWindowTest, FieldsNameTheirBytesAndValuesInTheirTooltips) {
    // Six upper-case digits padded with zeros: gold of monster 9 is at 0xBECC + 18, shown as
    // 00BEDE.
    const auto hex = [](std::uint32_t offset) {
        return QString::number(offset, 16).toUpper().rightJustified(6, u'0');
    };
    // A second monster shows that the tooltips follow the selection rather than keep the first
    // addresses.
    for (int m : {9, 102}) {
        Select(m);
        const struct {
            const char* field;
            QString tip;
            const char* caption;
        } cases[] = {
            {"txtLevel", "Level: 0x" + hex(Record(m) + 11) + ", 0 to 255", "Level"},
            {"txtHPTimes", "HP high: 0x" + hex(Record(m) + 12) + ", 0 to 255", "HP * 256"},
            {"txtHP", "HP low: 0x" + hex(Record(m) + 13) + ", 0 to 255", "HP"},
            {"txtGold", "Gold: 0x" + hex(0xBECC + 2 * m) + ", 0 to 65535", "Gold"},
            {"txtBattlePalette", "Battle palette: 0x" + hex(Sprite(m) + 1) + ", 0 to 255",
             "Palette"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(Field(c.field)->toolTip(), c.tip) << c.field;
            EXPECT_EQ(Field(c.field)->accessibleName(), c.caption) << c.field;
        }
        // Boxes and options name the byte they share.
        const struct {
            const char* button;
            QString tip;
            const char* caption;
        } buttons[] = {
            {"chkMinor", "Other resistance: 0x" + hex(Record(m) + 26) + ", ticked or cleared",
             "Minor"},
            {"chk50Fire", "Resistance: 0x" + hex(Record(m) + 27) + ", ticked or cleared",
             "50% Fire"},
            {"optCritical_9", "Critical attack: 0x" + hex(Record(m) + 30) + ", one of its options",
             "Poison"},
        };
        for (const auto& b : buttons) {
            EXPECT_EQ(C<QAbstractButton>(b.button)->toolTip(), b.tip) << b.button;
            EXPECT_EQ(C<QAbstractButton>(b.button)->accessibleName(), b.caption) << b.button;
        }
    }
}

TEST_F(MonstersWindowTest, ShowsEveryValueAndWritesNothing) {
    const std::uint32_t r = Record(9);
    // Seven bytes from offset 10: spell power 3, level 12, HP high 1, HP low 44, two bytes left at
    // zero, then MP 77 at offset 16. Together the HP bytes make 300, but the window shows them as
    // two fields.
    fixture::PokeBytes(state.image, r + 10, {3, 12, 1, 44, 0, 0, 77});
    state.image[r + 26] = 0xC0;
    // 0x81 is 50% fire (0x80) and 25% wind (0x01), so the 50% wind box has to stay clear.
    state.image[r + 27] = 0x81;
    // One byte holds three option groups: 0xD7 is binary 11 01 0111, which gives counter 3, double
    // 1 and critical 7.
    state.image[r + 30] = 0xD7;
    // Item slots are two bytes apart, so the middle 0 falls between the first and second slot.
    // 0x85 is item 5 with the equipped bit 0x80.
    fixture::PokeBytes(state.image, r + 33, {0x85, 0, 0x02});
    // The second spell byte, 0xEE, matches no list entry, so the window falls back to the last
    // one.
    fixture::PokeBytes(state.image, r + 40, {state.lists.spellCodes[3].code, 0xEE});
    fixture::PokeBytes(state.image, Sprite(9), {21, 6});
    const RomImage before = state.image;
    Select(9);
    EXPECT_EQ(state.image, before);
    const std::pair<const char*, QString> fields[] = {
        {"txtSpellpower", "3"},    {"txtLevel", "12"},
        {"txtHPTimes", "1"},       {"txtHP", "44"},
        {"txtMP", "77"},           {"txtBattleModel", "21"},
        {"txtBattlePalette", "6"}, {"txtGold", QString::number(5 * 10)},
    };
    for (const auto& [name, text] : fields)
        EXPECT_EQ(Field(name)->text(), text) << name;
    EXPECT_TRUE(C<QCheckBox>("chkMajor")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkMinor")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chk25Wind")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chk50Fire")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("chk50Wind")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("optCounter_3")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("optDouble_1")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("optCritical_7")->isChecked());
    auto* items = C<QListWidget>("lstItems");
    EXPECT_EQ(items->item(0)->text(), state.lists.itemNames[5] + " (Equipped)");
    EXPECT_EQ(items->item(1)->text(), state.lists.itemNames[2]);
    auto* spells = C<QListWidget>("lstSpells");
    EXPECT_EQ(spells->item(0)->text(), state.lists.spellCodes[3].name);
    EXPECT_EQ(spells->item(1)->text(), state.lists.spellCodes.back().name); // not in the list
}

TEST_F(MonstersWindowTest, GoldIsAWordHighByteFirst) {
    Select(102);
    RomImage expected = state.image;
    // Has to exist before the first typing, because a message shown without it would not be
    // recorded.
    MessageRecorder messages;
    TypeInto(Field("txtGold"), "1000");
    fixture::PokeBytes(expected, 0xBF98, {0x03, 0xE8});
    EXPECT_EQ(state.image, expected);
    TypeInto(Field("txtGold"), "65535");
    fixture::PokeBytes(expected, 0xBF98, {0xFF, 0xFF});
    EXPECT_EQ(state.image, expected);
    Leave(Field("txtGold"));
    // 65536 needs a third byte. One message appears, and both the text and the image go back to
    // the last accepted value, 65535.
    TypeInto(Field("txtGold"), "65536");
    Leave(Field("txtGold"));
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_EQ(state.image, expected); // "6553" on the way is taken back
    EXPECT_EQ(Field("txtGold")->text(), "65535");
}

TEST_F(MonstersWindowTest, ByteFieldsWriteTheirPlacesAndOnlySpellPowerStaysQuiet) {
    const std::uint32_t r = Record(4);
    Select(4);
    struct Case {
        const char* field;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {"txtSpellpower", r + 10},
        {"txtLevel", r + 11},
        {"txtHPTimes", r + 12},
        {"txtHP", r + 13},
        {"txtMP", r + 16},
        {"txtATK", r + 18},
        {"txtDEF", r + 20},
        {"txtAGI", r + 22},
        {"txtMove", r + 24},
        {"txtBattleModel", Sprite(4)},
        {"txtBattlePalette", Sprite(4) + 1},
    };
    for (const Case& c : cases) {
        RomImage expected = state.image;
        // A new recorder per field keeps the messages apart; the previous one has already cleared
        // the handler when its scope ended, so it cannot clear this one.
        MessageRecorder messages;
        TypeInto(Field(c.field), "201");
        Leave(Field(c.field));
        expected[c.offset] = 201;
        EXPECT_EQ(state.image, expected) << c.field;
        TypeInto(Field(c.field), "x");
        Leave(Field(c.field));
        EXPECT_EQ(state.image, expected) << c.field;
        // Offset r + 10 is spell power, the one field of these that rejects bad text without a
        // message.
        const QStringList wanted =
            c.offset == r + 10 ? QStringList{} : QStringList{"Invalid Input"};
        EXPECT_EQ(messages.texts, wanted) << c.field;
    }
}

TEST_F(MonstersWindowTest, OtherResistanceBoxesRewriteTheWholeByte) {
    const std::uint32_t r = Record(3);
    state.image[r + 26] = 0x3F;
    Select(3);
    EXPECT_FALSE(C<QCheckBox>("chkMinor")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("chkMajor")->isChecked());
    RomImage expected = state.image;
    // The byte is encoded from the two boxes alone, so 0x3F becomes 0x40 and not 0x7F.
    Click(C<QCheckBox>("chkMinor"));
    expected[r + 26] = 0x40;
    EXPECT_EQ(state.image, expected);
    Click(C<QCheckBox>("chkMajor"));
    expected[r + 26] = 0xC0;
    EXPECT_EQ(state.image, expected);
}

TEST_F(MonstersWindowTest, ResistanceChancesAndMoveTypeShareTheClassEncodings) {
    const std::uint32_t r = Record(8);
    state.image[r + 27] = 0;
    state.image[r + 30] = 0xD7;
    Select(8);
    const RomImage before = state.image;
    // 0xD7 already holds double option 1, so clicking it again must store nothing new.
    Click(C<QRadioButton>("optDouble_1"));
    EXPECT_EQ(state.image, before);
    RomImage expected = before;
    Click(C<QCheckBox>("chk25Fire"));
    Click(C<QCheckBox>("chk50Fire"));
    // 25% fire is 0x40 and 50% fire is 0x80; the boxes add up instead of excluding each other.
    expected[r + 27] = 0xC0;
    Click(C<QRadioButton>("optCritical_9"));
    // Only the low four bits change, 7 to 9; counter and double keep their 0xD0.
    expected[r + 30] = 0xD9;
    C<QComboBox>("cboMoveType")->setCurrentIndex(3);
    expected[r + 49] = state.lists.moveCodes[3].code;
    EXPECT_EQ(state.image, expected);
}

// Items 126 and 127 never carry the equipped bit: their bytes would read 0xFE and 0xFF.
TEST_F(MonstersWindowTest, ItemsTakeTheEquippedFlagExceptItems126And127) {
    const std::uint32_t r = Record(6);
    // The first slot holds item 5 equipped, the second (offset 35) holds 0x7E, item 126, without
    // the flag.
    fixture::PokeBytes(state.image, r + 33, {0x85, 0, 0x7E});
    Select(6);
    auto* items = C<QListWidget>("lstItems");
    RomImage expected = state.image;
    ClickEntry(items, 0);
    EXPECT_TRUE(C<QCheckBox>("chkEquipped")->isChecked());
    Click(C<QCheckBox>("chkEquipped"));
    expected[r + 33] = 0x05;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(items->item(0)->text(), state.lists.itemNames[5]);

    ClickEntry(items, 1);
    // Item 126 refuses the flag: the box springs back to clear and the image stays the same.
    Click(C<QCheckBox>("chkEquipped"));
    EXPECT_FALSE(C<QCheckBox>("chkEquipped")->isChecked());
    EXPECT_EQ(state.image, expected);
    PickEntry(C<QComboBox>("cboItems"), 20);
    Click(C<QCheckBox>("chkEquipped"));
    expected[r + 35] = 0x94;
    EXPECT_EQ(state.image, expected);

    // Picking 127 for the equipped entry clears "Equipped" and stores the plain code.
    PickEntry(C<QComboBox>("cboItems"), 127);
    EXPECT_FALSE(C<QCheckBox>("chkEquipped")->isChecked());
    expected[r + 35] = 0x7F;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(items->item(1)->text(), state.lists.itemNames[127]);
}

TEST_F(MonstersWindowTest, SpellsAreChosenFromTheSpellList) {
    const std::uint32_t r = Record(7);
    Select(7);
    auto* spells = C<QListWidget>("lstSpells");
    RomImage expected = state.image;
    ClickEntry(spells, 2);
    // Choosing a slot only shows its spell; the byte changes when a spell is picked.
    EXPECT_EQ(state.image, expected);
    const CodeEntry& chosen = state.lists.spellCodes[5];
    PickEntry(C<QComboBox>("cboSpell"), 5);
    expected[r + 42] = chosen.code;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(spells->item(2)->text(), chosen.name);
}

// A code missing from the spell list shows the list's last entry, "No Spell"; picking that entry
// stores its code although the selection does not change.
TEST_F(MonstersWindowTest, PickingTheSpellShownForAnUnknownCodeStoresIt) {
    const std::uint32_t r = Record(7);
    state.image[r + 41] = 0xFF;
    Select(7);
    auto* cboSpell = C<QComboBox>("cboSpell");
    ClickEntry(C<QListWidget>("lstSpells"), 1);
    const int last = cboSpell->count() - 1;
    // Guards the premise: if another entry were shown, the pick would change the selection and the
    // test would prove less.
    ASSERT_EQ(cboSpell->currentIndex(), last);
    RomImage expected = state.image;
    PickEntry(cboSpell, last);
    expected[r + 41] = state.lists.spellCodes.back().code;
    EXPECT_EQ(state.image, expected);
}

TEST_F(MonstersWindowTest, SelectingEveryMonsterChangesNoByte) {
    const RomImage before = state.image;
    for (int m = 0; m < 103; ++m) {
        Select(m);
        // m % 4 cycles through the four item and spell slots, since showing a slot also fills
        // controls whose signals could write.
        ClickEntry(C<QListWidget>("lstItems"), m % 4);
        ClickEntry(C<QListWidget>("lstSpells"), m % 4);
    }
    // Closing is part of the check: it must not write anything either.
    window->close();
    EXPECT_EQ(state.image, before);
}

TEST_F(MonstersWindowTest, RenameOpensTheMonsterNames) {
    Select(10);
    Click(C<QPushButton>("cmdRename"));
    auto* naming = TopLevelWindow<NameSpellHeroMonster>();
    ASSERT_NE(naming, nullptr);
    // Heroes and monsters share one list in the naming window, with monsters starting at entry 74,
    // so monster 10 is entry 84.
    EXPECT_EQ(Control<QComboBox>(naming, "cboName")->currentIndex(), 74 + 10);
    EXPECT_EQ(Control<QLineEdit>(naming, "txtName")->text(), state.lists.monsterNames[10]);
    delete naming; // closing would only delete it once an event loop runs
}

} // namespace
} // namespace halvard
