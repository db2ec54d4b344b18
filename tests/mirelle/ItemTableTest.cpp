#include "core/ItemTable.h"
#include "core/ItemResistance.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

TEST(ItemTable, KindsSplitAtTheSeparators) {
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
    const struct {
        int code;
        int entry;
    } cases[] = {{0, 0},   {30, 0}, {31, 0}, {32, 1}, {36, 5},
                 {41, 10}, {42, 0}, {43, 0}, {45, 0}, {255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IconEntryForCode(static_cast<quint8>(c.code)), c.entry) << "code " << c.code;
}

TEST(ItemTable, SavingKeepsAnUntouchedIconTheListCannotShow) {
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

TEST(ItemTable, ByteFieldsRoundHalvesToEvenAndStayInRange) {
    const struct {
        const char* text;
        std::optional<int> byte;
    } cases[] = {
        {"0", 0},
        {"255", 255},
        {"42", 42},
        {" 12 ", 12},
        {"+7", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {".5", 0},
        {"254.5", 254},
        {"255.4", 255},
        {"255.5", std::nullopt},
        {"256", std::nullopt},
        {"-1", std::nullopt},
        {"-0.4", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"12a", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto byte = ByteFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(byte.has_value(), c.byte.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(byte.value_or(0), c.byte.value_or(0)) << '"' << c.text << '"';
    }
}

TEST(ItemTable, PricesAboveSignedRangeAreStoredAsTwosComplement) {
    const struct {
        const char* text;
        std::optional<quint16> word;
    } cases[] = {
        {"0", 0},
        {"100", 100},
        {"32767", 0x7FFF},
        {"32768", 0x8000},
        {"65535", 0xFFFF},
        {"70000", 0x1170},
        {"98303", 0x7FFF},
        {"98304", std::nullopt},
        {"-1", 0xFFFF},
        {"-32768", 0x8000},
        {"-32769", std::nullopt},
        {"2.5", 2},
        {"32767.4", 0x7FFF},
        {"32767.5", 0x8000},
        {"-32768.4", 0x8000},
        {"98303.5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto word = PriceFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(word.has_value(), c.word.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(word.value_or(0), c.word.value_or(0)) << '"' << c.text << '"';
    }
    EXPECT_EQ(PriceText(0xFFFF), QStringLiteral("65535"));
    EXPECT_EQ(PriceText(0x1170), QStringLiteral("4464"));
}

TEST(ItemTable, BitListsShowBitNAsEntryN) {
    const BitList flags = BitsOfByte(0x8A);
    EXPECT_EQ(flags, (BitList{false, true, false, true, false, false, false, true}));
    for (int value = 0; value < 256; ++value)
        ASSERT_EQ(ByteOfBits(BitsOfByte(static_cast<quint8>(value))), value);
}

TEST(ItemResistance, OnlyTheNineShownValuesHaveADisplay) {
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
    for (int holder : {16, 32, 64, 128})
        EXPECT_TRUE(IsElementWithoutAmount(holder));
    for (int holder : {0, 5, 15, 21, 48, 129})
        EXPECT_FALSE(IsElementWithoutAmount(holder));
}

} // namespace
} // namespace mirelle
