/*
 * Checks the layout of the built fixture image by walking its tables with a running offset.
 * ReadNames moves the offset past a block of names, so the end of one table can be compared with
 * the pointer to the next. The second test walks the store table in the same way.
 */
#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// Reads `count` length-prefixed names from `offset`; moves `offset` past them.
QStringList ReadNames(const RomImage& image, std::uint32_t& offset, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t length = image.at(offset);
        names.push_back(
            QString::fromLatin1(reinterpret_cast<const char*>(image.data()) + offset + 1, length));
        // The extra one is the length byte: a name of 3 characters at offset 10 takes 10 to 13,
        // and the next starts at 14.
        offset += length + 1u;
    }
    return names;
}

TEST(FixtureImage, NameTablesHoldTheShippedNamesWhereTheirPointersSay) {
    const ReferenceLists& lists = fixture::ShippedLists();
    const RomImage image = fixture::BuildImage();

    std::uint32_t p = ReadRomPointer(image, rom::kItemClassNamesPointer);
    const std::uint32_t start = p;
    EXPECT_EQ(ReadNames(image, p, 128), lists.itemNames);
    EXPECT_EQ(image[p++], 0xFF); // the separator
    EXPECT_EQ(p, fixture::kClassNames);
    EXPECT_EQ(ReadRomPointer(image, rom::kClassNamesPointer), p);
    EXPECT_EQ(ReadNames(image, p, 32), lists.classNames);
    // The distance takes in both blocks and the separator; the 1 taken off is the separator.
    EXPECT_LE(p - start - 1, 1680u); // within the table's size limit

    p = ReadRomPointer(image, rom::kSpellHeroMonsterNamesPointer);
    const std::uint32_t spells = p;
    const QStringList spellNames = ReadNames(image, p, 44);
    EXPECT_EQ(spellNames.front(), lists.spellCodes.front().name);
    EXPECT_EQ(ReadRomPointer(image, rom::kHeroNamesPointer), p);
    EXPECT_EQ(ReadNames(image, p, 30), lists.heroNames);
    EXPECT_EQ(ReadRomPointer(image, rom::kMonsterNamesPointer), p);
    EXPECT_EQ(ReadNames(image, p, 103), lists.monsterNames);
    EXPECT_LE(p - spells, 1594u);
}

TEST(FixtureImage, StoresFollowEachOtherFromTheDataOffset) {
    const RomImage image = fixture::BuildImage();
    std::uint32_t p = fixture::ShippedLists().storeTableOffset;
    for (int k = 0; k < 31; ++k) {
        // A count byte is followed by that many entries, so a count of 3 moves p by 4.
        const std::uint8_t count = image[p];
        EXPECT_GE(count, 1) << k;
        for (std::uint32_t j = 1; j <= count; ++j)
            EXPECT_LE(image[p + j], 128) << k;
        p += count + 1u;
    }
}

} // namespace
} // namespace halvard
