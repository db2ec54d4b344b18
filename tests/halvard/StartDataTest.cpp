#include "core/StartData.h"
#include "core/ClassRecord.h"
#include "core/FieldTables.h"
#include "core/InventoryItems.h"
#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

EditorState ResolvedFixture() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    return state;
}

TEST(InventoryItems, EntryTextNamesTheItemAndMarksTheEquippedOnes) {
    const QStringList& names = fixture::ShippedLists().itemNames;
    struct Case {
        std::uint8_t byte;
        QString text;
    };
    const Case cases[] = {
        {0x90, names[16] + " (Equipped)"},  {0x10, names[16]},
        {0x85, names[5] + " (Equipped)"},   {0x00, names[0]},
        {0xFF, names[127] + " (Equipped)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InventoryEntryText(names, c.byte), c.text) << int{c.byte};

    // A code the name list does not reach.
    const QStringList shortList = names.mid(0, 10);
    EXPECT_EQ(InventoryEntryText(shortList, 0x8C), "(unknown 12) (Equipped)");
    EXPECT_EQ(InventoryEntryText(shortList, 0x0A), "(unknown 10)");
    EXPECT_EQ(InventoryEntryText(shortList, 0x09), names[9]);
}

TEST(InventoryItems, AnEditSetsTheCodeAndTheEquippedBit) {
    struct Case {
        std::uint8_t current;
        std::optional<std::uint8_t> picked;
        bool equipped;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {0x90, 16, false, 0x10}, // "Equipped" unticked on item 16
        {0x10, 16, true, 0x90},
        {0x05, 40, true, 0xA8}, // another item picked while "Equipped" is ticked
        {0x85, 7, false, 0x07},
        {0x00, 125, true, 0xFD},
        {0x90, 126, true, 0x7E}, // 126 and 127 are never equipped: 0xFE and 0xFF end lists
        {0xFF, {}, true, 0x7F},
        {0x7C, {}, false, 0x7C}, // no item picked: the entry's own code is kept
        {0x7C, {}, true, 0xFC},
        {0xFC, {}, false, 0x7C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditedInventoryByte(c.current, c.picked, c.equipped), c.byte)
            << int{c.current} << " " << c.equipped;
}

TEST(InventoryItems, OnlyCodesBelow126CanBeEquipped) {
    struct Case {
        std::uint8_t code;
        bool equippable;
    };
    for (const Case c : {Case{0, true}, {16, true}, {125, true}, {126, false}, {127, false}})
        EXPECT_EQ(CanBeEquipped(c.code), c.equippable) << int{c.code};
}

// The record's fields are read and written through the start data field table, which holds the
// characters that have a hero name.
std::optional<std::uint32_t> Read(const EditorState& state, int character, const char* field) {
    const fields::RecordTable& table = fields::StartData();
    return fields::ReadValue(state, table, fields::FieldNamed(table, field), character);
}

bool Write(EditorState& state, int character, const char* field, std::uint32_t value) {
    const fields::RecordTable& table = fields::StartData();
    return fields::WriteValue(state, table, fields::FieldNamed(table, field), character, value);
}

TEST(StartData, ReadsTheRecordsOfAll32Characters) {
    const EditorState state = ResolvedFixture();
    const std::uint32_t end = FindStatAreaEnd(state);
    ASSERT_EQ(state.startDataOffset, end + 1);

    // The fixture's character 3: class of its first block, level 4, items 0x83, 67, 127, 127.
    const struct {
        const char* field;
        std::uint32_t value;
    } cases[] = {{"Class", state.image[state.statBlockPointers[3]]},
                 {"Level", 4},
                 {"Item 1", 0x83},
                 {"Item 2", 67},
                 {"Item 3", 127},
                 {"Item 4", 127}};
    for (const auto& c : cases)
        EXPECT_EQ(Read(state, 3, c.field), c.value) << c.field;

    // Character 31's record is the last and ends at E + 192.
    EXPECT_EQ(startdata::RecordOffset(state, 31), end + 192 - 5);
    EXPECT_FALSE(startdata::RecordOffset(state, 32));
    EXPECT_FALSE(startdata::RecordOffset(state, -1));
}

TEST(StartData, EachFieldStoresItsByteAndNothingElse) {
    const EditorState original = ResolvedFixture();
    const std::uint32_t r = original.startDataOffset + 6 * 5;
    const struct {
        const char* field;
        std::uint32_t offset;
        std::uint8_t value;
    } cases[] = {
        {"Class", r, 31},
        {"Level", r + 1, 255},
        {"Item 1", r + 2, 0x10},
        {"Item 4", r + 5, 0x90},
    };
    for (const auto& c : cases) {
        EditorState state = original;
        RomImage expected = original.image;
        expected[c.offset] = c.value;
        EXPECT_TRUE(Write(state, 5, c.field, c.value)) << c.field;
        EXPECT_EQ(state.image, expected) << c.field;
    }
}

TEST(StartData, WritesOutsideTheRecordsChangeNothing) {
    EditorState state = ResolvedFixture();
    ASSERT_EQ(state.lists.heroNames.size(), 30);
    EXPECT_FALSE(Write(state, 30, "Level", 1));
    EXPECT_FALSE(Write(state, -1, "Class", 1));
    // An image that ends with the last hero's record, then one byte before.
    state.image.resize(state.startDataOffset + 6 * 30);
    EXPECT_TRUE(Write(state, 29, "Item 4", 0x42));
    EXPECT_EQ(state.image.back(), 0x42);
    state.image.pop_back();
    const RomImage cut = state.image;
    EXPECT_FALSE(Write(state, 29, "Level", 1));
    EXPECT_FALSE(Read(state, 29, "Class"));
    EXPECT_TRUE(Read(state, 28, "Item 4"));
    EXPECT_EQ(state.image, cut);
}

// Start data and class records lie behind the stat-block area and move with it.
TEST(StartData, WritesAfterTheStatAreaGrewLandInTheMovedRecords) {
    EditorState state = fixture::MakeState();
    std::vector<std::vector<fixture::BlockContents>> characters;
    for (int blocks : fixture::BlocksPerCharacter())
        characters.emplace_back(static_cast<std::size_t>(blocks));
    fixture::WriteStatArea(state.image, characters);
    ASSERT_TRUE(ResolveTableOffsets(state));
    const std::uint32_t before = *startdata::RecordOffset(state, 5);
    const std::uint32_t classBefore = *classes::RecordOffset(state, 3);

    // A 17-byte block added for character 2 moves everything behind the stat-block area.
    characters[2].emplace_back();
    fixture::WriteStatArea(state.image, characters);
    ASSERT_TRUE(ResolveTableOffsets(state));
    ASSERT_EQ(*startdata::RecordOffset(state, 5), before + 17);

    RomImage expected = state.image;
    expected[before + 17 + startdata::kLevel] = 42;
    expected[classBefore + 17 + 0] = 9;
    ASSERT_TRUE(Write(state, 5, "Level", 42));
    const fields::RecordTable& classTable = fields::Classes();
    ASSERT_TRUE(
        fields::WriteValue(state, classTable, fields::FieldNamed(classTable, "Move"), 3, 9));
    EXPECT_EQ(state.image, expected);
}

} // namespace
} // namespace halvard
