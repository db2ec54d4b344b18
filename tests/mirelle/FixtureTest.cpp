// The synthetic image must match the game's layout, or every other Mirelle test proves little.
#include "SfcRomBuilder.h"
#include "core/RomLayout.h"
#include "core/TextTable.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;

TEST(SfcFixture, TablesLieWhereTheProgramLooksForThem) {
    // Ends of tables as the game has them (last byte of the last record).
    EXPECT_EQ(CharacterOffset(6), 0x0C01E0);
    EXPECT_EQ(CharacterOffset(6) + 79, 0x0C022F);
    EXPECT_EQ(WeaponOffset(86) + 4, 0x0C0414);
    // Armor records take 3 bytes: items 87 to 147 are 60 records apart, and 0x0C0475 + 60 * 3 + 2
    // gives the last byte, 0x0C052B.
    EXPECT_EQ(ArmorOffset(87), 0x0C0475);
    EXPECT_EQ(ArmorOffset(147) + 2, 0x0C052B);
    EXPECT_EQ(AccessoryOffset(149), 0x0C0530);
    EXPECT_EQ(AccessoryOffset(187) + 3, 0x0C05CB);
    // The secondary records change length along the table: items 149 to 187 take 4 bytes and item
    // 188 takes 3, so item 189 starts 39 * 4 + 3 = 159 bytes after item 149.
    EXPECT_EQ(SecondaryOffset(149), 0x0C0A20);
    EXPECT_EQ(SecondaryOffset(189), 0x0C0ABF);
    EXPECT_EQ(SecondaryOffset(240) + 2, 0x0C0B5A);
    EXPECT_EQ(ItemNameOffset(240) + 10, 0x0C15B8);
    EXPECT_EQ(EnemyStatOffset(250), 0x0C5D76);
    EXPECT_EQ(EnemyRewardOffset(250), 0x0C64D6);
    EXPECT_EQ(EnemyNameOffset(250) + 10, 0x0C6FC8);

    // The program's constants agree.
    EXPECT_EQ(layout::kCharacterTable, CharacterOffset(0));
    EXPECT_EQ(layout::kWeaponTable, WeaponOffset(0));
    EXPECT_EQ(layout::kArmorTable, ArmorOffset(layout::kArmorTableFirstItem));
    EXPECT_EQ(layout::kAccessoryTable, AccessoryOffset(layout::kAccessoryTableFirstItem));
    EXPECT_EQ(layout::kSecondaryTable6, SecondaryOffset(0));
    EXPECT_EQ(layout::kSecondaryTable4, SecondaryOffset(148));
    EXPECT_EQ(layout::kSecondaryTable3, SecondaryOffset(188));
    EXPECT_EQ(layout::kItemNameTable, ItemNameOffset(0));
    EXPECT_EQ(layout::kEnemyStatTable, EnemyStatOffset(0));
    EXPECT_EQ(layout::kEnemyRewardTable, EnemyRewardOffset(0));
    EXPECT_EQ(layout::kEnemyNameTable, EnemyNameOffset(0));
    // The last enemy's "Unknown 3" word, read with the stat stride from 0x0C5E70, ends last.
    EXPECT_EQ(layout::kMinimumRomSize, 0x0C5E70 + 23 * (kEnemyCount - 1) + 2);
}

TEST(SfcFixture, NamesDecodeToTheNeutralNames) {
    const QByteArray rom = BuildSfcRom();
    // The loops below index the image directly, so a wrong size has to end the test first.
    ASSERT_EQ(rom.size(), kRomSize);
    for (int item = 0; item < kItemCount; ++item) {
        // The name is decoded with its icon byte in front, so this holds only while that byte adds
        // nothing to the text.
        EXPECT_EQ(DecodeText(rom.mid(ItemNameOffset(item), kNameLength)), ItemName(item)) << item;
        EXPECT_EQ(static_cast<quint8>(rom.at(ItemNameOffset(item))), ItemIcon(item));
    }
    for (int enemy = 0; enemy < kEnemyCount; ++enemy)
        EXPECT_EQ(DecodeText(rom.mid(EnemyNameOffset(enemy), kNameLength)), EnemyName(enemy));
    EXPECT_EQ(ItemName(0), QStringLiteral("Tin Blade"));
    EXPECT_EQ(EnemyName(0), QStringLiteral("Mossling"));
    EXPECT_TRUE(ItemName(86).isEmpty() && ItemName(148).isEmpty() && ItemName(188).isEmpty());
}

TEST(SfcFixture, HeaderCarriesAPaddedNameAndAConsistentChecksum) {
    const QByteArray rom = BuildSfcRom();
    EXPECT_EQ(QString::fromLatin1(rom.mid(0xFFC0, 21)), kInternalName);
    // The checksum wraps at 16 bits. Its own four bytes can be summed too: a byte and its
    // complement make 255, so the two words add 510 whatever the sum is. Each char goes through
    // quint8 because a signed char would subtract.
    quint16 sum = 0;
    for (char byte : rom)
        sum = static_cast<quint16>(sum + static_cast<quint8>(byte));
    // Reads a little-endian word, low byte at the lower offset.
    const auto word = [&](qint64 at) {
        return static_cast<quint16>(static_cast<quint8>(rom[at]) | static_cast<quint8>(rom[at + 1])
                                                                       << 8);
    };
    EXPECT_EQ(word(0xFFDE), sum);
    EXPECT_EQ(word(0xFFDC), static_cast<quint16>(sum ^ 0xFFFF));
    const QByteArray headered = AddCopierHeader(rom);
    EXPECT_EQ(headered.size(), kRomSize + 512);
    // With different first bytes, a test can tell a stripped file from one that still has its
    // header.
    EXPECT_NE(headered.at(0), rom.at(0));
}

} // namespace
} // namespace mirelle
