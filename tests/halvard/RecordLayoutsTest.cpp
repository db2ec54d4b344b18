/*
 * Checks where the fields of item records and the level caps lie in the image, by poking bytes at
 * known offsets and reading them back through the field tables. Items are reached through an
 * EditorState built by hand, whose itemOffsets say where a record starts, so no image has to be
 * opened. A record that does not fit in the image as a whole is neither read nor written.
 */
#include "core/FieldTables.h"
#include "core/ItemRecord.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// The shipped equip layout: class k is bit 2^(k mod 8) of byte 1 + k div 8.
TEST(EquipFlags, DecodeFromClass31DownAndEncodeByAddingBits) {
    const std::vector<EquipFlag>& flags = fixture::ShippedLists().equipFlags;
    // 0x81 has bits 0 and 7 set, which are classes 0 and 7, and bit 0 of the fourth byte is class
    // 24.
    const item::EquipClasses classes = item::DecodeEquipFlags({0x81, 0x00, 0x00, 0x01}, flags);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(classes[static_cast<std::size_t>(k)], k == 0 || k == 7 || k == 24) << k;
    item::EquipClasses ticked = classes;
    ticked[1] = true;
    EXPECT_EQ(item::EncodeEquipFlags(ticked, flags), (item::EquipBytes{0x83, 0x00, 0x00, 0x01}));

    // Bit values that overlap: the higher class takes its value first, and encoding wraps.
    const std::vector<EquipFlag> overlapping = {{3, 1}, {2, 1}, {200, 1}, {100, 1}};
    // 3 and 2 make up the 5 exactly, while 200 and 100 are larger than it and stay unticked.
    const item::EquipClasses fromFive = item::DecodeEquipFlags({5, 0, 0, 0}, overlapping);
    EXPECT_TRUE(fromFive[0] && fromFive[1] && !fromFive[2] && !fromFive[3]);
    // 200 + 100 = 300, and 300 - 256 leaves 44 in the byte.
    EXPECT_EQ(item::EncodeEquipFlags({false, false, true, true}, overlapping)[0], 44);
}

// A state whose item `index` lies at `offset`: the items are found through the item offsets.
EditorState ItemAt(RomImage image, int index, std::uint32_t offset) {
    EditorState state;
    state.image = std::move(image);
    state.itemOffsets.assign(static_cast<std::size_t>(index) + 1, 0);
    state.itemOffsets.back() = offset;
    return state;
}

std::optional<std::uint32_t> Read(const EditorState& state, const fields::RecordTable& table,
                                  int number, const char* field) {
    return fields::ReadValue(state, table, fields::FieldNamed(table, field), number);
}

TEST(ItemRecord, ReadsEveryFieldOfARecordInsideTheImage) {
    RomImage image(40, 0);
    // 0x01, 0x2C is the big-endian Value: 1 * 256 + 44 = 300. The last two bytes belong to no
    // field read here.
    fixture::PokeBytes(
        image, 20, {0x81, 0x02, 0x03, 0x04, 2, 1, 0x01, 0x2C, 7, 8, 9, 17, 11, 250, 0xAA, 0xBB});
    const EditorState state = ItemAt(image, 1, 20);
    const struct {
        const char* field;
        std::uint32_t value;
    } cases[] = {
        {"Equip", 0x81020304}, {"Max range", 2},
        {"Min range", 1},      {"Value", 300},
        {"Type", 7},           {"Spell", 8},
        {"Attribute 1", 9},    {"Attribute 1 amount", 17},
        {"Attribute 2", 11},   {"Attribute 2 amount", 250},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(state, fields::Items(), 1, c.field), c.value) << c.field;

    EXPECT_TRUE(Read(ItemAt(image, 0, 24), fields::Items(), 0, "Type")); // ends at the last byte
    // A record takes 16 bytes, so from 25 it would end at 41 in an image of 40. Type itself, at 25
    // + 8, would still be inside, yet the read is refused.
    EXPECT_FALSE(Read(ItemAt(image, 0, 25), fields::Items(), 0, "Type"));
}

TEST(ItemRecord, EquipBytesAreWrittenWholeOrNotAtAll) {
    const fields::Field& equip = fields::FieldNamed(fields::Items(), "Equip");
    EditorState state = ItemAt(RomImage(22, 0), 0, 6);
    ASSERT_TRUE(fields::WriteValue(state, fields::Items(), equip, 0, 0x01020304));
    RomImage expected(22, 0);
    fixture::PokeBytes(expected, 6, {1, 2, 3, 4});
    EXPECT_EQ(state.image, expected);

    // A record that runs one byte past the image takes nothing, its equip bytes included.
    state.itemOffsets = {7};
    EXPECT_FALSE(fields::WriteValue(state, fields::Items(), equip, 0, 0x09090909));
    EXPECT_EQ(state.image, expected);
}

TEST(LevelCaps, ReadsEachCapAndThePromotionLevelFromItsFirstPlace) {
    EditorState state;
    state.image.assign(0x210BA, 0);
    state.image[0x949B] = 40;
    state.image[0x94A3] = 99;
    // The two places get different values, so the 20 expected below can come only from the first.
    state.image[0x20DB7] = 20;
    state.image[0x210B9] = 7;
    EXPECT_EQ(Read(state, fields::LevelCaps(), 0, "Max level"), 40);
    EXPECT_EQ(Read(state, fields::LevelCaps(), 0, "Max level promoted"), 99);
    EXPECT_EQ(Read(state, fields::LevelCaps(), 0, "Promotion level"), 20);
}

} // namespace
} // namespace halvard
