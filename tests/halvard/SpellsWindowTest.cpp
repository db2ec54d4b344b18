/*
 * Drives the spell editor window through its controls and compares the image in the shared state
 * after each step. Selecting a record fills the fields from the image, typing or picking a type
 * stores one byte, and leaving a field brings up the message for a refused entry. Comparing the
 * whole image, not just the edited byte, shows that nothing else was written. The rename button
 * opens a second window, which has to be gone before the next one is looked up.
 */
#include "core/SpellRecord.h"
#include "editors/NamingWindow.h"
#include "editors/Spells.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QComboBox>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

class SpellsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Spells>(state);
        window->show();
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    QLineEdit* Field(const char* name) { return C<QLineEdit>(name); }
    // Qt signals an index change only when the index differs, so selecting the record already
    // shown does not refill the fields.
    void Select(int record) { C<QComboBox>("cboName")->setCurrentIndex(record); }
    std::uint32_t Record(int record) const { return SpellRecordOffset(state, record); }

    // Declared before the window so that it is destroyed after it. The window works on this object
    // itself, which is why bytes poked here show up in its fields.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Spells> window;
};

TEST_F(SpellsWindowTest, ListsEveryRecordByItsCodesNameWithFieldsDisabled) {
    state.image[Record(5)] = 0xFE; // a code no entry of the spell list has
    // The window from SetUp was built before the code byte changed, so a second one is built to
    // list the new code.
    Spells fresh(state);
    auto* names = Control<QComboBox>(&fresh, "cboName");
    ASSERT_EQ(names->count(), 89);
    EXPECT_EQ(names->currentIndex(), -1);
    EXPECT_EQ(names->itemText(5), "(unknown 254)");
    EXPECT_EQ(names->itemText(88), SpellCodeName(state.lists.spellCodes, state.image[Record(88)]));
    EXPECT_EQ(Control<QComboBox>(&fresh, "cboType")->count(),
              static_cast<int>(state.lists.spellTypes.size()));
    for (const char* name :
         {"txtMPCost", "txtAnimation", "txtMinRange", "txtMaxRange", "txtAoE", "txtEffect"})
        EXPECT_FALSE(Control<QLineEdit>(&fresh, name)->isEnabled()) << name;
}

TEST_F(SpellsWindowTest, ShowingTheLastRecordFillsEveryFieldAndWritesNothing) {
    const std::uint32_t r = Record(88);
    ASSERT_EQ(r, state.spellTableOffset + 704);
    // Starts at byte 1 and so leaves the record's code alone. Byte 3 gets the code of the second
    // type, hence index 1 in the type list below.
    fixture::PokeBytes(state.image, r + 1, {12, 200, state.lists.spellTypes[1].code, 3, 1, 2, 255});
    // Filling the controls from code can raise the same change signals as an edit, and this copy
    // reveals any byte written back because of that.
    const RomImage before = state.image;
    Select(88);
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(Field("txtMPCost")->text(), "12");
    EXPECT_EQ(Field("txtAnimation")->text(), "200");
    EXPECT_EQ(Field("txtMaxRange")->text(), "3");
    EXPECT_EQ(Field("txtMinRange")->text(), "1");
    EXPECT_EQ(Field("txtAoE")->text(), "2");
    EXPECT_EQ(Field("txtEffect")->text(), "255");
    EXPECT_EQ(C<QComboBox>("cboType")->currentIndex(), 1);
    EXPECT_TRUE(Field("txtAoE")->isEnabled());

    // A type code the list lacks leaves the list empty and the byte as it is.
    state.image[r + 3] = 0xEE;
    const RomImage unknownType = state.image;
    // Going to another record and back forces a real index change, so record 88 is read again with
    // its new type byte.
    Select(87);
    Select(88);
    EXPECT_EQ(C<QComboBox>("cboType")->currentIndex(), -1);
    EXPECT_TRUE(state.image == unknownType);
}

TEST_F(SpellsWindowTest, FieldsStoreTheirByteAndRangesTakeZeroToThree) {
    const std::uint32_t r = Record(30);
    Select(30);
    struct Case {
        const char* field;
        std::uint32_t offset;
        const char* text;
        int stored;
        QStringList messages;
    };
    // The rows run in order on one state, and a refused row expects the byte stored before it: "4"
    // for the area of effect keeps the 3 of the row above. Messages are compared letter for
    // letter, including the capital in "Input".
    const Case cases[] = {
        {"txtMPCost", 1, "255", 255, {}},
        {"txtAnimation", 2, "7", 7, {}},
        {"txtEffect", 7, "255", 255, {}},
        {"txtEffect", 7, "256", 255, {"Invalid Input"}}, // "25" on the way is taken back
        {"txtAoE", 6, "3", 3, {}},
        {"txtAoE", 6, "4", 3, {"Invalid input"}},
        {"txtMaxRange", 4, "0", 0, {}},
        {"txtMinRange", 5, "2", 2, {}},
        {"txtMinRange", 5, "x", 2, {"Invalid Input"}},
    };
    for (const Case& c : cases) {
        RomImage expected = state.image;
        expected[r + c.offset] = static_cast<std::uint8_t>(c.stored);
        MessageRecorder messages;
        TypeInto(Field(c.field), c.text);
        // Typing alone must stay silent even for a refused text; the message is due only when the
        // field is left.
        EXPECT_TRUE(messages.texts.isEmpty()) << c.field << " " << c.text;
        Leave(Field(c.field));
        EXPECT_EQ(messages.texts, c.messages) << c.field << " " << c.text;
        EXPECT_TRUE(state.image == expected) << c.field << " " << c.text;
    }

    RomImage expected = state.image;
    expected[r + 3] = state.lists.spellTypes.back().code;
    C<QComboBox>("cboType")->setCurrentIndex(static_cast<int>(state.lists.spellTypes.size()) - 1);
    EXPECT_TRUE(state.image == expected);
}

TEST_F(SpellsWindowTest, RenameSelectsTheSpellNameTheRecordBelongsTo) {
    // Records 13 and 14 lie on either side of a step in the name map, and 88 is the last record.
    for (const auto& [record, name] : {std::pair{13, 3}, {14, 4}, {88, 43}}) {
        Select(record);
        Click(C<QPushButton>("cmdRename"));
        auto* naming = TopLevelWindow<NameSpellHeroMonster>();
        ASSERT_NE(naming, nullptr) << record;
        EXPECT_EQ(Control<QComboBox>(naming, "cboName")->currentIndex(), name) << record;
        naming->close(); // deletes itself
        // A deferred delete waits for the event loop, which does not run here. Without this call
        // the old window could still exist when the next pass searches for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace halvard
