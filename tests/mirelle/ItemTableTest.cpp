/*
 * Pins down the pure item functions, which take plain numbers and need no ROM: item number to
 * kind, item number to record offset, and the conversions between stored bytes and what the lists
 * show. Each test runs a table of cases chosen around the edges, where one range or record size
 * gives way to the next. The icon and bit tests also cover the way back from a list to the byte
 * that is saved.
 */
#include "core/ItemTable.h"
#include "core/ItemResistance.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

TEST(ItemTable, KindsSplitAtTheSeparators) {
    // Both ends of each range are listed. The separators 86, 148 and 188 are kinds of their own,
    // and numbers outside 0 to 240 give None.
    const struct {
        int item;
        ItemKind kind;
    } cases[] = {
        {-1, ItemKind::None},       {0, ItemKind::Weapon},       {85, ItemKind::Weapon},
        {86, ItemKind::Separator},  {87, ItemKind::Armor},       {147, ItemKind::Armor},
        {148, ItemKind::Separator}, {149, ItemKind::Accessory},  {187, ItemKind::Accessory},
        {188, ItemKind::Separator}, {189, ItemKind::NormalItem}, {240, ItemKind::NormalItem},
        {241, ItemKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemKindOf(c.item), c.kind) << "item " << c.item;
}

TEST(ItemTable, RecordsLieWhereTheTablesMeet) {
    // Ends are the last byte of a record, not the one after it. Secondary records change size at a
    // separator, which already has the size of the kind after it: the 6-byte records end at
    // 0x0C0A1B with item 147, and 148 starts the 4-byte ones at 0x0C0A1C. From 149 to 187 is 38
    // records of 4 bytes, 0x98, hence 0x0C0AB8.
    const struct {
        const char* what;
        qint64 offset;
        qint64 expected;
    } cases[] = {
        {"last name ends", ItemNameOffset(240) + 10, 0x0C15B8},
        {"weapon 86 ends", WeaponRecordOffset(86) + 4, 0x0C0414},
        {"armor 87", ArmorRecordOffset(87), 0x0C0475},
        {"armor 89", ArmorRecordOffset(89), 0x0C047B},
        {"armor 147 ends", ArmorRecordOffset(147) + 2, 0x0C052B},
        {"accessory 149", AccessoryRecordOffset(149), 0x0C0530},
        {"accessory 187", AccessoryRecordOffset(187), 0x0C05C8},
        {"accessory 187 ends", AccessoryRecordOffset(187) + 3, 0x0C05CB},
        {"6-byte secondary 147 ends", WideSecondaryOffset(147) + 5, 0x0C0A1B},
        {"4-byte secondary 148", AccessorySecondaryOffset(148), 0x0C0A1C},
        {"4-byte secondary 149", AccessorySecondaryOffset(149), 0x0C0A20},
        {"4-byte secondary 187", AccessorySecondaryOffset(187), 0x0C0AB8},
        {"3-byte secondary 188", NormalSecondaryOffset(188), 0x0C0ABC},
        {"3-byte secondary 189", NormalSecondaryOffset(189), 0x0C0ABF},
        {"3-byte secondary 240 ends", NormalSecondaryOffset(240) + 2, 0x0C0B5A},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.offset, c.expected) << c.what;
}

TEST(ItemTable, IconCodesWithoutAnEntryShowNothing) {
    // Codes 32 to 41 map to entry code - 31, so 36 gives 5; the other codes give entry 0.
    const struct {
        int code;
        int entry;
    } cases[] = {{0, 0},   {30, 0}, {31, 0}, {32, 1}, {36, 5},
                 {41, 10}, {42, 0}, {43, 0}, {45, 0}, {255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IconEntryForCode(static_cast<quint8>(c.code)), c.entry) << "code " << c.code;
}

TEST(ItemTable, SavingKeepsAnUntouchedIconTheListCannotShow) {
    // A chosen entry above 0 is saved as entry + 31, so 3 gives 34 whatever was stored. Entry 0 is
    // ambiguous: stored 5 has no entry, so the list was left alone and 5 stays, while stored 36
    // would have shown entry 5, so 0 was picked and 31 is saved. Stored 45 stays only for a
    // NormalItem.
    const struct {
        int entry;
        int stored;
        ItemKind kind;
        int saved;
    } cases[] = {
        {0, 5, ItemKind::Weapon, 5},       {0, 42, ItemKind::Armor, 42},
        {0, 45, ItemKind::Weapon, 31},     {0, 45, ItemKind::NormalItem, 45},
        {0, 7, ItemKind::NormalItem, 7},   {3, 5, ItemKind::Accessory, 34},
        {0, 36, ItemKind::Weapon, 31},     {2, 45, ItemKind::NormalItem, 33},
        {5, 36, ItemKind::NormalItem, 36},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IconCodeToSave(c.entry, static_cast<quint8>(c.stored), c.kind), c.saved)
            << "entry " << c.entry << ", stored " << c.stored;
}

TEST(ItemTable, BitListsShowBitNAsEntryN) {
    // 0x8A is 1000 1010 in binary, so bits 1, 3 and 7 are set; the list runs from the lowest bit
    // up.
    const ByteBits flags = BitsOfByte(0x8A);
    EXPECT_EQ(flags, (ByteBits{false, true, false, true, false, false, false, true}));
    for (int value = 0; value < 256; ++value)
        ASSERT_EQ(ByteOfBits(BitsOfByte(static_cast<quint8>(value))), value);
}

TEST(ItemResistance, OnlyTheNineShownValuesHaveADisplay) {
    // In hex the high digit is the element (1, 2, 4, 8) and the low digit the strength (5 or F):
    // 133 is 0x85, Bolt50. The rejected bytes break this pattern: 16 has no strength, 5 no
    // element, and 0x35 joins two elements. Zero is a display of its own, distinct from nullopt.
    const struct {
        int byte;
        std::optional<ResistanceDisplay> display;
    } cases[] = {
        {0, ResistanceDisplay::Empty},
        {21, ResistanceDisplay::Fire50},
        {31, ResistanceDisplay::Fire80},
        {37, ResistanceDisplay::Water50},
        {47, ResistanceDisplay::Water80},
        {69, ResistanceDisplay::Shadow50},
        {79, ResistanceDisplay::Shadow80},
        {133, ResistanceDisplay::Bolt50},
        {143, ResistanceDisplay::Bolt80},
        {16, std::nullopt},
        {5, std::nullopt},
        {0x35, std::nullopt},
        {255, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayForByte(static_cast<quint8>(c.byte)), c.display) << "byte " << c.byte;
}

} // namespace
} // namespace mirelle
