/*
 * Checks the item field tables against a fixture image from both directions. The first test writes
 * a whole record through the table chosen for an item's kind and compares the set of changed file
 * offsets with the expected one. The second plants known bytes and reads them back through named
 * fields. Both reach a table by passing the item number to ItemKindOf and the result to
 * ItemTableOf.
 */
#include "OpenFixtureRom.h"
#include "core/FieldTables.h"
#include "core/ItemTable.h"
#include "core/RomFile.h"

#include <gtest/gtest.h>

#include <set>

namespace mirelle {
namespace {

using fixtures::AccessoryOffset;
using fixtures::ArmorOffset;
using fixtures::ItemNameOffset;
using fixtures::SecondaryOffset;
using fixtures::WeaponOffset;

using ItemRecords = testing::OpenFixtureRom;
using testing::Span;

// Merges the spans into one set, so an offset listed in two parts counts once.
std::set<qint64> Union(std::initializer_list<std::set<qint64>> parts) {
    std::set<qint64> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// The table of each kind, given values unlike any the image holds, writes exactly the bytes
// that kind owns; a separator has no table.
TEST_F(ItemRecords, TablesWriteExactlyTheBytesTheirKindOwns) {
    // Items sit on both sides of the separators 86, 148 and 188, where a wrong kind boundary would
    // show. Some offsets are literals, which keeps those expectations independent of the offset
    // helpers: item 187 is 38 records of 4 bytes after item 149, and 0x0C0A20 + 152 = 0x0C0AB8.
    // Offsets left out of a span, such as 1 in the weapon records, must stay unchanged.
    const struct {
        int item;
        std::set<qint64> owned;
    } cases[] = {
        {0, Union({Span(ItemNameOffset(0), {0}), Span(WeaponOffset(0), {0, 2, 3, 4}),
                   Span(SecondaryOffset(0), {0, 1, 2, 3, 4, 5})})},
        {85, Union({Span(ItemNameOffset(85), {0}), Span(WeaponOffset(85), {0, 2, 3, 4}),
                    Span(SecondaryOffset(85), {0, 1, 2, 3, 4, 5})})},
        {87, Union({Span(ItemNameOffset(87), {0}), Span(0x0C0475, {0, 1, 2}),
                    Span(SecondaryOffset(87), {0, 1, 2, 3, 4, 5})})},
        {147, Union({Span(ItemNameOffset(147), {0}), Span(ArmorOffset(147), {0, 1, 2}),
                     Span(SecondaryOffset(147), {0, 1, 2, 3, 4, 5})})},
        {149, Union({Span(ItemNameOffset(149), {0}), Span(0x0C0530, {0, 1, 2, 3}),
                     Span(0x0C0A20, {0, 3})})},
        {187, Union({Span(ItemNameOffset(187), {0}), Span(AccessoryOffset(187), {0, 1, 2, 3}),
                     Span(0x0C0AB8, {0, 3})})},
        {189, Union({Span(ItemNameOffset(189), {0}), Span(0x0C0ABF, {0, 1, 2})})},
        {240, Union({Span(ItemNameOffset(240), {0}), Span(SecondaryOffset(240), {0, 1, 2})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Without this, changes from the previous item would still count in ChangedOffsets.
        Reset();
        const RecordTable* table = ItemTableOf(ItemKindOf(c.item));
        ASSERT_NE(table, nullptr);
        RecordValues values;
        // One value per field, in table order. A two-byte field gets 0xC3 in both halves, so that
        // neither byte can match what is stored and go unreported.
        for (const Field& field : table->fields)
            values.push_back(field.place.width == 2 ? 0xC3C3 : 0xC3);
        WriteRecord(rom, *table, c.item, values);
        EXPECT_EQ(ChangedOffsets(), c.owned);
    }
    for (int separator : {86, 148, 188})
        EXPECT_EQ(ItemTableOf(ItemKindOf(separator)), nullptr) << separator;
}

TEST_F(ItemRecords, TablesReadTheStoredBytes) {
    Poke(ItemNameOffset(5), QByteArray::fromHex("24"));
    Poke(WeaponOffset(5), QByteArray::fromHex("2A000A2501"));
    // Bytes above 0x7F must come back unsigned: 0x85 reads as 133, not -123.
    Poke(SecondaryOffset(5), QByteArray::fromHex("8AFFFF6F8085"));
    Poke(0x0C0475, QByteArray::fromHex("1E2D02"));
    Poke(AccessoryOffset(150), QByteArray::fromHex("4150800A"));
    Poke(SecondaryOffset(150), QByteArray::fromHex("0C0000F0"));
    // The price bytes 64 00 are low byte first, giving 100; the opposite order would give 25600.
    Poke(SecondaryOffset(189), QByteArray::fromHex("066400"));
    const struct {
        int item;
        const char* field;
        qint64 value;
    } cases[] = {
        {5, "Icon", 0x24},        {5, "Attack", 42},          {5, "Unknown", 0},
        {5, "Critical", 10},      {5, "Status", 37},          {5, "Inflicts status", 1},
        {5, "Flags", 0x8A},       {5, "Price", 0xFFFF},       {5, "Equip", 0x6F},
        {5, "Stat boost", 128},   {5, "Resistance", 133},     {87, "Defense", 30},
        {87, "Status", 45},       {87, "Inflicts status", 2}, {150, "Effects 1", 0x41},
        {150, "Effects 2", 0x50}, {150, "Stat boost", 0x80},  {150, "Effect value", 10},
        {150, "Flags", 0x0C},     {150, "Equip", 0xF0},       {189, "Flags", 0x06},
        {189, "Price", 100},
    };
    for (const auto& c : cases) {
        const RecordTable* table = ItemTableOf(ItemKindOf(c.item));
        ASSERT_NE(table, nullptr) << c.item;
        EXPECT_EQ(ReadField(rom, FieldNamed(*table, c.field), c.item), c.value)
            << c.item << " " << c.field;
    }
}

} // namespace
} // namespace mirelle
