#include "core/ItemRecords.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/RomFile.h"

#include <gtest/gtest.h>

#include <functional>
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

// Every writer, given values unlike any the image holds, changes exactly the bytes it owns.
TEST_F(ItemRecords, WritersChangeExactlyTheBytesTheyOwn) {
    constexpr quint8 v = 0xC3;
    const WeaponFields weapon{v, v, v, v, v, v, v, v, v, v, 0xC3C3};
    const ArmorFields armor{v, v, v, v, v, v, v, v, 0xC3C3};
    const AccessoryFields accessory{v, v, v, v, v, v, v};
    const NormalItemFields normal{v, v, 0xC3C3};
    const struct {
        int item;
        std::function<void(RomFile&, int)> write;
        std::set<qint64> owned;
    } cases[] = {
        {0, [&](RomFile& r, int i) { WriteWeapon(r, i, weapon); },
         Union({Span(ItemNameOffset(0), {0}), Span(WeaponOffset(0), {0, 2, 3, 4}),
                Span(SecondaryOffset(0), {0, 1, 2, 3, 4, 5})})},
        {85, [&](RomFile& r, int i) { WriteWeapon(r, i, weapon); },
         Union({Span(ItemNameOffset(85), {0}), Span(WeaponOffset(85), {0, 2, 3, 4}),
                Span(SecondaryOffset(85), {0, 1, 2, 3, 4, 5})})},
        {87, [&](RomFile& r, int i) { WriteArmor(r, i, armor); },
         Union({Span(ItemNameOffset(87), {0}), Span(0x0C0475, {0, 1, 2}),
                Span(SecondaryOffset(87), {0, 1, 2, 3, 4, 5})})},
        {147, [&](RomFile& r, int i) { WriteArmor(r, i, armor); },
         Union({Span(ItemNameOffset(147), {0}), Span(ArmorOffset(147), {0, 1, 2}),
                Span(SecondaryOffset(147), {0, 1, 2, 3, 4, 5})})},
        {149, [&](RomFile& r, int i) { WriteAccessory(r, i, accessory); },
         Union({Span(ItemNameOffset(149), {0}), Span(0x0C0530, {0, 1, 2, 3}),
                Span(0x0C0A20, {0, 3})})},
        {187, [&](RomFile& r, int i) { WriteAccessory(r, i, accessory); },
         Union({Span(ItemNameOffset(187), {0}), Span(AccessoryOffset(187), {0, 1, 2, 3}),
                Span(0x0C0AB8, {0, 3})})},
        {189, [&](RomFile& r, int i) { WriteNormalItem(r, i, normal); },
         Union({Span(ItemNameOffset(189), {0}), Span(0x0C0ABF, {0, 1, 2})})},
        {240, [&](RomFile& r, int i) { WriteNormalItem(r, i, normal); },
         Union({Span(ItemNameOffset(240), {0}), Span(SecondaryOffset(240), {0, 1, 2})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Reset();
        c.write(rom, c.item);
        EXPECT_EQ(ChangedOffsets(), c.owned);
    }
}

TEST_F(ItemRecords, ReadersShowTheStoredBytes) {
    Poke(WeaponOffset(5), QByteArray::fromHex("2A000A2501"));
    Poke(SecondaryOffset(5), QByteArray::fromHex("8AFFFF6F8085"));
    const WeaponFields weapon = ReadWeapon(rom, 5);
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
    const ArmorFields armor = ReadArmor(rom, 87);
    EXPECT_EQ(armor.defense, 30);
    EXPECT_EQ(armor.status, 45);
    EXPECT_EQ(armor.inflict, 2);

    Poke(AccessoryOffset(150), QByteArray::fromHex("4150800A"));
    const AccessoryFields accessory = ReadAccessory(rom, 150);
    EXPECT_EQ(accessory.effects1, 0x41);
    EXPECT_EQ(accessory.effects2, 0x50);
    EXPECT_EQ(accessory.statBoost, 0x80);
    EXPECT_EQ(accessory.effectValue, 10);

    Poke(SecondaryOffset(189), QByteArray::fromHex("066400"));
    const NormalItemFields normal = ReadNormalItem(rom, 189);
    EXPECT_EQ(normal.flags, 0x06);
    EXPECT_EQ(normal.price, 100);
}

TEST(FieldConversion, TheFirstFieldThatFailsIsReportedAndTheRestIsKept) {
    FieldConversion convert;
    EXPECT_EQ(convert.Byte(QStringLiteral("3.5"), QStringLiteral("Attack")), 4);
    EXPECT_EQ(convert.Price(QStringLiteral("70000"), QStringLiteral("Price")), 0x1170);
    EXPECT_EQ(convert.Icon(10, 31, ItemKind::Weapon, QStringLiteral("Item Icon")), 41);
    EXPECT_EQ(convert.Selection(255, QStringLiteral("Status Inflicted")), 255);
    EXPECT_FALSE(convert.Failed());

    convert.Selection(256, QStringLiteral("Status Inflicted"));
    convert.Byte(QStringLiteral("abc"), QStringLiteral("Attack"));
    ASSERT_TRUE(convert.Failed());
    EXPECT_EQ(convert.Message(), QStringLiteral("\"Status Inflicted\" accepts one of the entries 0 "
                                                "to 255. Nothing was saved."));

    const struct {
        std::function<void(FieldConversion&)> convert;
        const char* message;
    } failures[] = {
        {[](FieldConversion& c) { c.Byte(QStringLiteral("256"), QStringLiteral("Defense")); },
         "\"Defense\" accepts a number from 0 to 255. Nothing was saved."},
        {[](FieldConversion& c) { c.Price(QStringLiteral("98304"), QStringLiteral("Price")); },
         "\"Price\" accepts a number from -32768 to 98303. Nothing was saved."},
        {[](FieldConversion& c) { c.Icon(-1, 31, ItemKind::Weapon, QStringLiteral("Item Icon")); },
         "\"Item Icon\" accepts one of its 11 entries. Nothing was saved."},
    };
    for (const auto& f : failures) {
        FieldConversion c;
        f.convert(c);
        EXPECT_EQ(c.Message(), QString::fromLatin1(f.message));
    }
}

} // namespace
} // namespace mirelle
