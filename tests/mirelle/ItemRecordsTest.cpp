#include "core/ItemRecords.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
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

// The fixture image in a temporary file, open as the ROM.
class ItemRecords : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    // A fresh copy of the image, so that each case starts from the image as built.
    void Reset() {
        rom.Close();
        static const QByteArray image = fixtures::BuildSfcRom();
        original = image;
        path = folder.Write(QStringLiteral("items.sfc"), original);
        ASSERT_TRUE(rom.Open(path));
    }

    // Offsets whose bytes differ from the image as built.
    std::set<qint64> ChangedOffsets() {
        EXPECT_TRUE(rom.Flush());
        const QByteArray now = fixtures::ReadFile(path);
        std::set<qint64> changed;
        for (qint64 n = 0; n < now.size(); ++n)
            if (now[n] != original[n])
                changed.insert(n);
        return changed;
    }

    void Poke(qint64 offset, const QByteArray& bytes) {
        ASSERT_TRUE(rom.WriteBytes(offset, bytes));
        ASSERT_TRUE(rom.Flush());
    }

    testing::TempFolder folder;
    QByteArray original;
    QString path;
    RomFile rom;
};

std::set<qint64> Span(qint64 offset, std::initializer_list<int> bytes) {
    std::set<qint64> offsets;
    for (int b : bytes)
        offsets.insert(offset + b);
    return offsets;
}

std::set<qint64> Union(std::initializer_list<std::set<qint64>> parts) {
    std::set<qint64> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// The writer of each kind, given values unlike any the image holds, changes exactly the bytes
// that kind owns.
TEST_F(ItemRecords, WritersChangeExactlyTheBytesTheyOwn) {
    constexpr quint8 v = 0xC3;
    const ItemFields fields{v, v, 0xC3C3, v, v, v, v, v, v, v, v, v, v, v, v};
    const struct {
        int item;
        ItemKind kind;
        std::set<qint64> owned;
    } cases[] = {
        {0, ItemKind::Weapon,
         Union({Span(ItemNameOffset(0), {0}), Span(WeaponOffset(0), {0, 2, 3, 4}),
                Span(SecondaryOffset(0), {0, 1, 2, 3, 4, 5})})},
        {85, ItemKind::Weapon,
         Union({Span(ItemNameOffset(85), {0}), Span(WeaponOffset(85), {0, 2, 3, 4}),
                Span(SecondaryOffset(85), {0, 1, 2, 3, 4, 5})})},
        {87, ItemKind::Armor,
         Union({Span(ItemNameOffset(87), {0}), Span(0x0C0475, {0, 1, 2}),
                Span(SecondaryOffset(87), {0, 1, 2, 3, 4, 5})})},
        {147, ItemKind::Armor,
         Union({Span(ItemNameOffset(147), {0}), Span(ArmorOffset(147), {0, 1, 2}),
                Span(SecondaryOffset(147), {0, 1, 2, 3, 4, 5})})},
        {149, ItemKind::Accessory,
         Union({Span(ItemNameOffset(149), {0}), Span(0x0C0530, {0, 1, 2, 3}),
                Span(0x0C0A20, {0, 3})})},
        {187, ItemKind::Accessory,
         Union({Span(ItemNameOffset(187), {0}), Span(AccessoryOffset(187), {0, 1, 2, 3}),
                Span(0x0C0AB8, {0, 3})})},
        {189, ItemKind::NormalItem,
         Union({Span(ItemNameOffset(189), {0}), Span(0x0C0ABF, {0, 1, 2})})},
        {240, ItemKind::NormalItem,
         Union({Span(ItemNameOffset(240), {0}), Span(SecondaryOffset(240), {0, 1, 2})})},
        {148, ItemKind::Separator, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Reset();
        WriteItem(rom, c.item, c.kind, fields);
        EXPECT_EQ(ChangedOffsets(), c.owned);
    }
}

TEST_F(ItemRecords, ReadersShowTheStoredBytes) {
    Poke(ItemNameOffset(5), QByteArray::fromHex("24"));
    Poke(WeaponOffset(5), QByteArray::fromHex("2A000A2501"));
    Poke(SecondaryOffset(5), QByteArray::fromHex("8AFFFF6F8085"));
    const ItemFields weapon = ReadItem(rom, 5, ItemKind::Weapon);
    EXPECT_EQ(weapon.icon, 0x24);
    EXPECT_EQ(weapon.attack, 42);
    EXPECT_EQ(weapon.unknown, 0);
    EXPECT_EQ(weapon.critical, 10);
    EXPECT_EQ(weapon.status, 37);
    EXPECT_EQ(weapon.inflict, 1);
    EXPECT_EQ(weapon.flags, 0x8A);
    EXPECT_EQ(weapon.price, 0xFFFF);
    EXPECT_EQ(weapon.equip, 0x6F);
    EXPECT_EQ(weapon.statBoost, 128);
    EXPECT_EQ(weapon.resistance, 133);

    Poke(0x0C0475, QByteArray::fromHex("1E2D02"));
    const ItemFields armor = ReadItem(rom, 87, ItemKind::Armor);
    EXPECT_EQ(armor.defense, 30);
    EXPECT_EQ(armor.status, 45);
    EXPECT_EQ(armor.inflict, 2);

    Poke(AccessoryOffset(150), QByteArray::fromHex("4150800A"));
    Poke(SecondaryOffset(150), QByteArray::fromHex("0C0000F0"));
    const ItemFields accessory = ReadItem(rom, 150, ItemKind::Accessory);
    EXPECT_EQ(accessory.effects1, 0x41);
    EXPECT_EQ(accessory.effects2, 0x50);
    EXPECT_EQ(accessory.statBoost, 0x80);
    EXPECT_EQ(accessory.effectValue, 10);
    EXPECT_EQ(accessory.flags, 0x0C);
    EXPECT_EQ(accessory.equip, 0xF0);

    Poke(SecondaryOffset(189), QByteArray::fromHex("066400"));
    const ItemFields normal = ReadItem(rom, 189, ItemKind::NormalItem);
    EXPECT_EQ(normal.flags, 0x06);
    EXPECT_EQ(normal.price, 100);
}

} // namespace
} // namespace mirelle
