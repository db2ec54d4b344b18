/*
 * Tests the size check and the byte format of the two name tables on images held in memory,
 * without files or windows. Tables are generated with predictable lengths, encoded at a chosen
 * place, and then decoded or inspected byte by byte. Encoding writes the names and also the
 * pointers to the groups inside the table, so the tests follow both. Several tests encode twice
 * into the same image to see what the second write moves, restores or leaves behind.
 */
#include "core/NameTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvard {
namespace {

using Image = RomImage;

// The two tables lie 0x2000 bytes apart, far more than the item and class table needs, and clear
// of the pointers at 0x82C8, 0x82CC and 0x10088 that encoding rewrites.
constexpr std::uint32_t kItemClassAt = 0x12000;
constexpr std::uint32_t kSpellHeroMonsterAt = 0x14000;

// Names of the given total character count spread over `count` entries.
NameTable TableWithCharacters(int count, int characters) {
    NameTable table;
    for (int i = 0; i < count; ++i) {
        // The remainder goes to the first entries, one character each. With 1520 characters over
        // 160 entries, 80 names get 10 and 80 get 9, which adds up to 1520 again.
        const int length = characters / count + (i < characters % count ? 1 : 0);
        table.names.append(QString(length, QChar('a' + i % 26)));
    }
    return table;
}

NameTable NumberedTable(int count) {
    NameTable table;
    for (int i = 0; i < count; ++i)
        table.names.append("Name " + QString::number(i));
    return table;
}

// Reads a big-endian 24-bit address from the last three of four bytes, so 77 01 24 13 in hex gives
// 0x12413. The first byte is left out on purpose, as encoding must not touch it.
std::uint32_t PointerAt(const Image& image, std::uint32_t at) {
    return image[at + 1] << 16 | image[at + 2] << 8 | image[at + 3];
}

TEST(NameTableSize, LimitsOnBothSides) {
    struct Case {
        const NameTableLayout& layout;
        int characters;
        bool relocated;
        int size;
        bool passes;
    };
    // A table's size is its characters plus one length byte per entry: 1520 + 160 = 1680 and 1417
    // + 177 = 1594, both exactly at the limit. The separator between items and classes is not
    // counted. Relocated tables pass at sizes beyond the limit.
    const Case cases[] = {
        {ItemClassNameLayout(), 1520, false, 1680, true},
        {ItemClassNameLayout(), 1521, false, 1681, false},
        {ItemClassNameLayout(), 1521, true, 1681, true},
        {SpellHeroMonsterNameLayout(), 1417, false, 1594, true},
        {SpellHeroMonsterNameLayout(), 1418, false, 1595, false},
        {SpellHeroMonsterNameLayout(), 3000, true, 3177, true},
    };
    for (const Case& c : cases) {
        const NameTable table = TableWithCharacters(c.layout.entryCount, c.characters);
        EXPECT_EQ(NameTableSize(table), c.size);
        EXPECT_EQ(PassesSizeCheck(table, c.layout, c.relocated), c.passes) << c.characters;
    }
}

TEST(NameTableCodec, UneditedTableRoundTripsByteForByte) {
    Image image(0x20000, 0x5A);
    NameTable items = NumberedTable(160);
    // The explicit length is needed because the name contains a zero byte. It also contains 0xFF,
    // the separator's value, which has to be read as an ordinary character inside a name.
    items.names[3] = NameText(QByteArrayView("\x80\x9F\x00\xFF\x0A", 5));
    // An empty name still takes up its length byte, so the entries after it keep their places.
    items.names[7] = QString();
    NameTable spells = NumberedTable(177);
    spells.names[50] = NameText(QByteArrayView("\x01\x9F\x80", 3));
    ASSERT_TRUE(EncodeNameTable(image, kItemClassAt, items, ItemClassNameLayout()));
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, spells, SpellHeroMonsterNameLayout()));
    const Image written = image;

    const auto decodedItems = DecodeNameTable(image, kItemClassAt, ItemClassNameLayout());
    const auto decodedSpells =
        DecodeNameTable(image, kSpellHeroMonsterAt, SpellHeroMonsterNameLayout());
    ASSERT_TRUE(decodedItems && decodedSpells);
    EXPECT_EQ(decodedItems->names, items.names);
    EXPECT_EQ(decodedSpells->names, spells.names);

    // Writing the decoded names over themselves must change nothing, pointers and separator
    // included.
    ASSERT_TRUE(EncodeNameTable(image, kItemClassAt, *decodedItems, ItemClassNameLayout()));
    ASSERT_TRUE(
        EncodeNameTable(image, kSpellHeroMonsterAt, *decodedSpells, SpellHeroMonsterNameLayout()));
    EXPECT_EQ(image, written);
}

TEST(NameTableCodec, SeparatorIsSkippedAtDecodeAndWrittenAsFFWithClassPointer) {
    Image image(0x20000, 0);
    image[0x10088] = 0x77; // first byte of the long is not part of the pointer
    const NameTable items = NumberedTable(160);
    ASSERT_TRUE(EncodeNameTable(image, kItemClassAt, items, ItemClassNameLayout()));
    std::uint32_t separator = kItemClassAt;
    // Walks over the 128 items, one length byte plus the characters each. The numbered names have
    // 60 + 630 + 224 = 914 characters, so the separator is 914 + 128 = 1042 bytes in, at 0x12412,
    // and the class pointer is 0x12413.
    for (int i = 0; i < 128; ++i)
        separator += 1 + items.names[i].size();
    EXPECT_EQ(image[separator], 0xFF);
    EXPECT_EQ(PointerAt(image, 0x10088), separator + 1);
    EXPECT_EQ(image[0x10088], 0x77);
    EXPECT_EQ(image[separator + 1], items.names[128].size());

    image[separator] = 0x12; // any value is skipped when reading
    const auto decoded = DecodeNameTable(image, kItemClassAt, ItemClassNameLayout());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->names, items.names);
    ASSERT_TRUE(EncodeNameTable(image, kItemClassAt, *decoded, ItemClassNameLayout()));
    EXPECT_EQ(image[separator], 0xFF);
}

TEST(NameTableCodec, LongerHeroNameMovesLaterNamesAndMonsterPointer) {
    Image image(0x20000, 0xEE);
    NameTable table = NumberedTable(177);
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, table, SpellHeroMonsterNameLayout()));
    const std::uint32_t heroes = PointerAt(image, 0x82C8);
    const std::uint32_t monsters = PointerAt(image, 0x82CC);

    // Hero 0 is entry 44, so the heroes start 298 characters and 44 length bytes in, at 0x14156.
    // Only what follows the longer name moves: the monsters go from 0x14246 to 0x14248.
    table.names[kFirstHeroEntry] += "xy";
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, table, SpellHeroMonsterNameLayout()));
    EXPECT_EQ(PointerAt(image, 0x82C8), heroes);
    EXPECT_EQ(PointerAt(image, 0x82CC), monsters + 2);
    EXPECT_EQ(image[monsters + 2], table.names[kFirstMonsterEntry].size());
    const auto decoded = DecodeNameTable(image, kSpellHeroMonsterAt, SpellHeroMonsterNameLayout());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->names, table.names);
}

TEST(NameTableCodec, ShorterTableLeavesOldBytesBehindItsEnd) {
    Image image(0x20000, 0);
    NameTable table = NumberedTable(177);
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, table, SpellHeroMonsterNameLayout()));
    const Image before = image;
    // The last entry is shortened, so no group start moves and only the end of the table draws
    // back.
    table.names[176] = "N";
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, table, SpellHeroMonsterNameLayout()));
    EXPECT_EQ(PointerAt(image, 0x82CC), PointerAt(before, 0x82CC));
    std::uint32_t end = kSpellHeroMonsterAt;
    for (const QString& name : table.names)
        end += 1 + name.size();
    // "Name 176" was 8 bytes, "N" is 1: the last 7 old bytes remain.
    for (std::uint32_t p = end; p < end + 7; ++p)
        EXPECT_EQ(image[p], before[p]) << p;
}

TEST(NameTableCodec, NeverReadsOrWritesOutsideTheImage) {
    const NameTable table = NumberedTable(177);
    Image image(0x20000, 0);
    ASSERT_TRUE(EncodeNameTable(image, kSpellHeroMonsterAt, table, SpellHeroMonsterNameLayout()));
    std::uint32_t length = 0;
    for (const QString& name : table.names)
        length += 1 + name.size();

    // Exactly fitting at the end works; one byte further does not, and writes nothing.
    Image tight(0x20000, 0);
    // The table has 1306 characters and 177 length bytes, 1483 in all, so the last start that fits
    // is 0x20000 - 1483 = 0x1FA35.
    const std::uint32_t lastFit = static_cast<std::uint32_t>(tight.size()) - length;
    EXPECT_TRUE(EncodeNameTable(tight, lastFit, table, SpellHeroMonsterNameLayout()));
    EXPECT_TRUE(DecodeNameTable(tight, lastFit, SpellHeroMonsterNameLayout()));
    Image untouched(0x20000, 0x33);
    EXPECT_FALSE(EncodeNameTable(untouched, lastFit + 1, table, SpellHeroMonsterNameLayout()));
    // Comparing the whole image shows that a refused encode leaves the pointers alone as well as
    // the table area.
    EXPECT_EQ(untouched, Image(0x20000, 0x33));

    // A length byte that runs past the end, and a start past the end.
    Image cut(image.begin(), image.begin() + kSpellHeroMonsterAt + length - 1);
    // The cut image lacks just the last byte of the table, so the final name's length points one
    // byte too far.
    EXPECT_FALSE(DecodeNameTable(cut, kSpellHeroMonsterAt, SpellHeroMonsterNameLayout()));
    EXPECT_FALSE(DecodeNameTable(image, 0x20000, SpellHeroMonsterNameLayout()));

    // The pointers themselves must lie inside the image.
    Image small(0x9000, 0x44);
    // The table itself would fit at 0x100, but the class pointer at 0x10088 lies beyond this
    // 0x9000-byte image, so nothing may be written.
    EXPECT_FALSE(EncodeNameTable(small, 0x100, NumberedTable(160), ItemClassNameLayout()));
    EXPECT_EQ(small, Image(0x9000, 0x44));

    // A wrong entry count or an over-long name is refused.
    NameTable tooLong = table;
    // A length is stored in one byte, so 255 characters is the most a name can have.
    tooLong.names[0] = QString(256, QChar('x'));
    EXPECT_FALSE(
        EncodeNameTable(image, kSpellHeroMonsterAt, tooLong, SpellHeroMonsterNameLayout()));
    NameTable missing = table;
    missing.names.removeLast();
    EXPECT_FALSE(
        EncodeNameTable(image, kSpellHeroMonsterAt, missing, SpellHeroMonsterNameLayout()));
}

} // namespace
} // namespace halvard
