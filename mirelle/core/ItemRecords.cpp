#include "ItemRecords.h"

#include "RomFile.h"
#include "TextTable.h"

namespace mirelle {

namespace {

// The 6-byte secondary record of weapons and armor: flags (+0), price (+1, +2), equip mask (+3),
// stat boost (+4) and resistance (+5). Reads go in offset order; writes put the price last.
template <typename Fields> void ReadWideSecondary(RomFile& rom, int item, Fields& f) {
    const qint64 secondary = WideSecondaryOffset(item);
    f.flags = rom.ReadByte(secondary);
    f.price = rom.ReadWord(WidePriceOffset(item));
    f.equip = rom.ReadByte(secondary + 3);
    f.statBoost = rom.ReadByte(secondary + 4);
    f.resistance = rom.ReadByte(secondary + 5);
}

template <typename Fields> void WriteWideSecondary(RomFile& rom, int item, const Fields& f) {
    const qint64 secondary = WideSecondaryOffset(item);
    rom.WriteByte(secondary, f.flags);
    rom.WriteByte(secondary + 3, f.equip);
    rom.WriteByte(secondary + 4, f.statBoost);
    rom.WriteByte(secondary + 5, f.resistance);
    rom.WriteWord(WidePriceOffset(item), f.price);
}

} // namespace

QString ReadItemName(RomFile& rom, int item) {
    return ReadText(rom, ItemNameOffset(item), layout::kNameLength);
}

WeaponFields ReadWeapon(RomFile& rom, int item) {
    const qint64 stats = WeaponRecordOffset(item);
    WeaponFields f;
    f.icon = rom.ReadByte(ItemNameOffset(item));
    f.attack = rom.ReadByte(stats);
    f.unknown = rom.ReadByte(stats + 1);
    f.critical = rom.ReadByte(stats + 2);
    f.status = rom.ReadByte(stats + 3);
    f.inflict = rom.ReadByte(stats + 4);
    ReadWideSecondary(rom, item, f);
    return f;
}

ArmorFields ReadArmor(RomFile& rom, int item) {
    const qint64 stats = ArmorRecordOffset(item);
    ArmorFields f;
    f.icon = rom.ReadByte(ItemNameOffset(item));
    f.defense = rom.ReadByte(stats);
    f.status = rom.ReadByte(stats + 1);
    f.inflict = rom.ReadByte(stats + 2);
    ReadWideSecondary(rom, item, f);
    return f;
}

AccessoryFields ReadAccessory(RomFile& rom, int item) {
    const qint64 stats = AccessoryRecordOffset(item);
    const qint64 secondary = AccessorySecondaryOffset(item);
    AccessoryFields f;
    f.icon = rom.ReadByte(ItemNameOffset(item));
    f.equip = rom.ReadByte(secondary + 3);
    f.effects1 = rom.ReadByte(stats);
    f.effects2 = rom.ReadByte(stats + 1);
    f.statBoost = rom.ReadByte(stats + 2);
    f.effectValue = rom.ReadByte(stats + 3);
    f.flags = rom.ReadByte(secondary);
    return f;
}

NormalItemFields ReadNormalItem(RomFile& rom, int item) {
    const qint64 secondary = NormalSecondaryOffset(item);
    NormalItemFields f;
    f.icon = rom.ReadByte(ItemNameOffset(item));
    f.flags = rom.ReadByte(secondary);
    f.price = rom.ReadWord(NormalPriceOffset(item));
    return f;
}

void WriteWeapon(RomFile& rom, int item, const WeaponFields& f) {
    const qint64 stats = WeaponRecordOffset(item);
    rom.WriteByte(ItemNameOffset(item), f.icon);
    rom.WriteByte(stats, f.attack);
    rom.WriteByte(stats + 2, f.critical);
    rom.WriteByte(stats + 3, f.status);
    rom.WriteByte(stats + 4, f.inflict);
    WriteWideSecondary(rom, item, f);
}

void WriteArmor(RomFile& rom, int item, const ArmorFields& f) {
    const qint64 stats = ArmorRecordOffset(item);
    rom.WriteByte(ItemNameOffset(item), f.icon);
    rom.WriteByte(stats, f.defense);
    rom.WriteByte(stats + 1, f.status);
    rom.WriteByte(stats + 2, f.inflict);
    WriteWideSecondary(rom, item, f);
}

void WriteAccessory(RomFile& rom, int item, const AccessoryFields& f) {
    const qint64 stats = AccessoryRecordOffset(item);
    const qint64 secondary = AccessorySecondaryOffset(item);
    rom.WriteByte(ItemNameOffset(item), f.icon);
    rom.WriteByte(secondary + 3, f.equip);
    rom.WriteByte(stats, f.effects1);
    rom.WriteByte(stats + 1, f.effects2);
    rom.WriteByte(stats + 2, f.statBoost);
    rom.WriteByte(stats + 3, f.effectValue);
    rom.WriteByte(secondary, f.flags);
}

void WriteNormalItem(RomFile& rom, int item, const NormalItemFields& f) {
    const qint64 secondary = NormalSecondaryOffset(item);
    rom.WriteByte(ItemNameOffset(item), f.icon);
    rom.WriteByte(secondary, f.flags);
    rom.WriteWord(NormalPriceOffset(item), f.price);
}

quint8 FieldConversion::Byte(const QString& text, const QString& label) {
    const auto value = ByteFromText(text);
    if (!value)
        Fail(label, QStringLiteral("a number from 0 to 255"));
    return value.value_or(0);
}

quint16 FieldConversion::Price(const QString& text, const QString& label) {
    const auto value = PriceFromText(text);
    if (!value)
        Fail(label, QStringLiteral("a number from -32768 to 98303"));
    return value.value_or(0);
}

quint8 FieldConversion::Selection(int entry, const QString& label) {
    if (entry < 0 || entry > 255) {
        Fail(label, QStringLiteral("one of the entries 0 to 255"));
        return 0;
    }
    return static_cast<quint8>(entry);
}

quint8 FieldConversion::Icon(int entry, quint8 storedCode, ItemKind kind, const QString& label) {
    if (entry < 0 || entry >= IconEntryCount) {
        Fail(label, QStringLiteral("one of its %1 entries").arg(IconEntryCount));
        return 0;
    }
    return IconCodeToSave(entry, storedCode, kind);
}

void FieldConversion::Fail(const QString& label, const QString& accepted) {
    if (Failed())
        return;
    message_ = QStringLiteral("\"%1\" accepts %2. Nothing was saved.").arg(label, accepted);
}

} // namespace mirelle
