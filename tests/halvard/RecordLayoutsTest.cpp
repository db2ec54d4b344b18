/*
 * Checks the layouts of the item record with its equip flags and of the level caps. Equip flags
 * are treated as numbers, not as a bit mask: decoding takes class values out of a byte one after
 * another, and encoding adds them up. The record tests also pin down where the image's end makes a
 * read or a write fail.
 */
#include "core/ItemRecord.h"
#include "core/LevelCaps.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// The shipped equip layout: class k is bit 2^(k mod 8) of byte 1 + k div 8.
TEST(EquipFlags, DecodeFromClass31DownAndEncodeByAddingBits) {
    const std::vector<EquipFlag>& flags = fixture::ShippedLists().equipFlags;
    // 0x81 is 128 + 1, classes 7 and 0 of the first byte; the 1 in the fourth byte is class 24.
    const item::EquipClasses classes = item::DecodeEquipFlags({0x81, 0x00, 0x00, 0x01}, flags);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(classes[static_cast<std::size_t>(k)], k == 0 || k == 7 || k == 24) << k;
    item::EquipClasses ticked = classes;
    ticked[1] = true;
    EXPECT_EQ(item::EncodeEquipFlags(ticked, flags), (item::EquipBytes{0x83, 0x00, 0x00, 0x01}));

    // Bit values that overlap: the higher class takes its value first, and encoding wraps.
    const std::vector<EquipFlag> overlapping = {{3, 1}, {2, 1}, {200, 1}, {100, 1}};
    // 100 and 200 do not fit into 5. Class 1 takes 2, and the 3 left over is just the value of
    // class 0.
    const item::EquipClasses fromFive = item::DecodeEquipFlags({5, 0, 0, 0}, overlapping);
    EXPECT_TRUE(fromFive[0] && fromFive[1] && !fromFive[2] && !fromFive[3]);
    // 200 + 100 = 300, which leaves 300 - 256 = 44 in a byte.
    EXPECT_EQ(item::EncodeEquipFlags({false, false, true, true}, overlapping)[0], 44);
}

TEST(ItemRecord, ReadsEveryFieldOfARecordInsideTheImage) {
    RomImage image(40, 0);
    // The value is stored high byte first, 0x012C = 300, and the maximum range comes before the
    // minimum. The closing 0xAA and 0xBB show up in none of the fields checked.
    fixture::PokeBytes(
        image, 20, {0x81, 0x02, 0x03, 0x04, 2, 1, 0x01, 0x2C, 7, 8, 9, 17, 11, 250, 0xAA, 0xBB});
    const auto record = item::ReadItemRecord(image, 20);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->equipFlags, (item::EquipBytes{0x81, 0x02, 0x03, 0x04}));
    EXPECT_EQ(record->maxRange, 2);
    EXPECT_EQ(record->minRange, 1);
    EXPECT_EQ(record->value, 300);
    EXPECT_EQ(record->type, 7);
    EXPECT_EQ(record->spell, 8);
    EXPECT_EQ(record->attributeCode1, 9);
    EXPECT_EQ(record->attribute1, 17);
    EXPECT_EQ(record->attributeCode2, 11);
    EXPECT_EQ(record->attribute2, 250);

    // A record takes 16 bytes: 24 + 16 = 40 fits, 25 + 16 does not.
    EXPECT_TRUE(item::ReadItemRecord(image, 24)); // ends at the image's last byte
    EXPECT_FALSE(item::ReadItemRecord(image, 25));
}

TEST(ItemRecord, EquipBytesAreWrittenWholeOrNotAtAll) {
    RomImage image(10, 0);
    item::WriteEquipBytes(image, 6, {1, 2, 3, 4});
    EXPECT_EQ(image, (RomImage{0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
    // The fourth byte would need index 10, so the first three must not be written either.
    EXPECT_THROW(item::WriteEquipBytes(image, 7, {9, 9, 9, 9}), std::out_of_range);
    EXPECT_EQ(image, (RomImage{0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(LevelCaps, ReadsEachCapAndThePromotionLevelFromItsFirstPlace) {
    // Just long enough for the highest place used below, 0x210B9.
    RomImage image(0x210BA, 0);
    image[0x949B] = 40;
    image[0x94A3] = 99;
    image[0x20DB7] = 20;
    // Differs from the 20 at 0x20DB7, so a reader using this place instead would be noticed.
    image[0x210B9] = 7;
    const levels::LevelCaps caps = levels::ReadLevelCaps(image);
    EXPECT_EQ(caps.maxLevel, 40);
    EXPECT_EQ(caps.maxLevelPromoted, 99);
    EXPECT_EQ(caps.promotionLevel, 20);
}

} // namespace
} // namespace halvard
