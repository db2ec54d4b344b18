/*
 * Drives the Special window and compares the whole image after an action, so that a write to the
 * wrong byte shows as well as a missing one. The window works on the state it is given: it fills
 * its controls from the bytes when it opens, and a control that is changed writes its own byte
 * into state.image at once. Bytes that a test needs are therefore set before Open, and expected
 * images are copied before the action they check.
 */
#include "core/Specials.h"
#include "core/SpellRecord.h"
#include "editors/Special.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QCheckBox>
#include <QComboBox>

namespace halvard {
namespace {

using namespace testing_support;

class SpecialWindowTest : public ::testing::Test {
protected:
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    void Open() {
        window = std::make_unique<Special>(state);
        window->show();
    }

    // Declared before window, so it is destroyed after the window that works on it.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Special> window;
};

TEST_F(SpecialWindowTest, OpeningShowsEveryByteAndWritesNothing) {
    state.image[SpecialOffset(SpecialByte::BreathOwner)] = 5;
    const RomImage before = state.image;
    Open();
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(C<QComboBox>("cboName")->count(), 177);
    EXPECT_EQ(C<QComboBox>("cboName")->currentIndex(), 5);
    EXPECT_EQ(
        C<QComboBox>("cboSpells")->currentText(),
        SpellCodeName(state.lists.spellCodes, state.image[SpecialOffset(SpecialByte::BasicSpell)]));
    const std::pair<const char*, const char*> shown[] = {
        {"txtBreathChance", "4"}, {"txtLevel2", "5"},      {"txtLevel3", "12"}, {"txtLevel4", "20"},
        {"txtSpellpower", "5"},   {"txtSuperAttack", "6"}, {"txtCurse", "8"},   {"txtStun", "8"},
    };
    for (const auto& [field, text] : shown) {
        EXPECT_EQ(C<QLineEdit>(field)->text(), text) << field;
        EXPECT_TRUE(C<QLineEdit>(field)->isEnabled()) << field;
    }
    EXPECT_TRUE(C<QCheckBox>("chkTauros")->isChecked());
}

// Only 0x66 reads as ticked: 0x60 is the off value, and 0x61, which is neither, also shows
// unticked. The loop ends with 0x61 in the byte, so the second click proves that unticking writes
// 0x60 and not the former value.
TEST_F(SpecialWindowTest, TheSwitchReadsTickedOnlyForItsOnValueAndClicksWriteBothValues) {
    const std::uint32_t at = SpecialOffset(SpecialByte::WeaponSwitch);
    for (std::uint8_t value : {std::uint8_t{0x60}, std::uint8_t{0x61}}) {
        state.image[at] = value;
        const RomImage before = state.image;
        Open();
        EXPECT_FALSE(C<QCheckBox>("chkTauros")->isChecked()) << int{value};
        EXPECT_TRUE(state.image == before) << int{value};
    }
    RomImage expected = state.image;
    Click(C<QCheckBox>("chkTauros"));
    expected[at] = 0x66;
    EXPECT_TRUE(state.image == expected);
    Click(C<QCheckBox>("chkTauros"));
    expected[at] = 0x60;
    EXPECT_TRUE(state.image == expected);
}

TEST_F(SpecialWindowTest, FieldsStoreTheirByteAndOnlyTheBreathChanceComplains) {
    Open();
    const std::pair<const char*, SpecialByte> fields[] = {
        {"txtBreathChance", SpecialByte::BreathChance},
        {"txtLevel2", SpecialByte::BreathLevel2},
        {"txtLevel3", SpecialByte::BreathLevel3},
        {"txtLevel4", SpecialByte::BreathLevel4},
        {"txtSpellpower", SpecialByte::Spellpower},
        {"txtSuperAttack", SpecialByte::SuperAttack},
        {"txtCurse", SpecialByte::CurseChance},
        {"txtStun", SpecialByte::StunChance},
    };
    for (const auto& [field, at] : fields) {
        RomImage expected = state.image;
        expected[SpecialOffset(at)] = 42;
        TypeInto(C<QLineEdit>(field), "42");
        EXPECT_TRUE(state.image == expected) << field;
        Leave(C<QLineEdit>(field));

        // 300: "30" is stored on the way and taken back on leaving, quietly or not.
        MessageRecorder messages;
        TypeInto(C<QLineEdit>(field), "300");
        Leave(C<QLineEdit>(field));
        EXPECT_EQ(messages.texts,
                  at == SpecialByte::BreathChance ? QStringList{"Invalid Input"} : QStringList{})
            << field;
        // expected still holds 42 from the first entry: what was stored while typing 300 has to be
        // undone.
        EXPECT_TRUE(state.image == expected) << field;
        EXPECT_EQ(C<QLineEdit>(field)->text(), "42") << field;
    }

    RomImage expected = state.image;
    expected[SpecialOffset(SpecialByte::BreathOwner)] = 7;
    // cboSpells stores the code of the picked list entry, whereas cboName above stores the index
    // itself.
    expected[SpecialOffset(SpecialByte::BasicSpell)] = state.lists.spellCodes[2].code;
    C<QComboBox>("cboName")->setCurrentIndex(7);
    C<QComboBox>("cboSpells")->setCurrentIndex(2);
    EXPECT_TRUE(state.image == expected);
}

// A window shows the bytes as they were when it showed them. Picking the entry it shows stores
// that entry's code, also after another window changed the byte.
TEST_F(SpecialWindowTest, PickingTheEntryShownStoresItAfterAnotherWindowChangedTheByte) {
    Open();
    Special other(state);
    other.show();
    const int shown = C<QComboBox>("cboSpells")->currentIndex();
    // -1 would mean that no entry is selected, and it could not index spellCodes below.
    ASSERT_GE(shown, 0);
    // Picks an entry other than the one shown, so that the two windows disagree: 2, or 3 when 2 is
    // the one shown.
    PickEntry(Control<QComboBox>(&other, "cboSpells"), shown == 2 ? 3 : 2);
    RomImage expected = state.image;
    // The entry is already current, so no index changes and Qt sends no currentIndexChanged; the
    // store has to come from the pick itself.
    PickEntry(C<QComboBox>("cboSpells"), shown);
    expected[SpecialOffset(SpecialByte::BasicSpell)] =
        state.lists.spellCodes[static_cast<std::size_t>(shown)].code;
    EXPECT_TRUE(state.image == expected);
}

} // namespace
} // namespace halvard
