#include "ItemRecords.h"

#include "RomFile.h"
#include "TextTable.h"

namespace mirelle {

namespace {

// The 6-byte secondary record of weapons and armor: flags (+0), price (+1, +2), equip mask (+3),
// stat boost (+4) and resistance (+5). Reads go in offset order; writes put the price last.
void ReadWideSecondary(RomFile& rom, int item, ItemFields& f) {
    const qint64 secondary = WideSecondaryOffset(item);
    f.flags = rom.ReadByte(secondary);
    f.price = rom.ReadWord(WidePriceOffset(item));
    f.equip = rom.ReadByte(secondary + 3);
    f.statBoost = rom.ReadByte(secondary + 4);
    f.resistance = rom.ReadByte(secondary + 5);
}

void WriteWideSecondary(RomFile& rom, int item, const ItemFields& f) {
    const qint64 secondary = WideSecondaryOffset(item);
    rom.WriteByte(secondary, f.flags);
    rom.WriteByte(secondary + 3, f.equip);
    rom.WriteByte(secondary + 4, f.statBoost);
    rom.WriteByte(secondary + 5, f.resistance);
    rom.WriteWord(WidePriceOffset(item), f.price);
}

void ReadWeapon(RomFile& rom, int item, ItemFields& f) {
    const qint64 stats = WeaponRecordOffset(item);
    f.attack = rom.ReadByte(stats);
    f.unknown = rom.ReadByte(stats + 1);
    f.critical = rom.ReadByte(stats + 2);
    f.status = rom.ReadByte(stats + 3);
    f.inflict = rom.ReadByte(stats + 4);
    ReadWideSecondary(rom, item, f);
}

void WriteWeapon(RomFile& rom, int item, const ItemFields& f) {
    const qint64 stats = WeaponRecordOffset(item);
    rom.WriteByte(stats, f.attack);
    rom.WriteByte(stats + 2, f.critical);
    rom.WriteByte(stats + 3, f.status);
    rom.WriteByte(stats + 4, f.inflict);
    WriteWideSecondary(rom, item, f);
}

void ReadArmor(RomFile& rom, int item, ItemFields& f) {
    const qint64 stats = ArmorRecordOffset(item);
    f.defense = rom.ReadByte(stats);
    f.status = rom.ReadByte(stats + 1);
    f.inflict = rom.ReadByte(stats + 2);
    ReadWideSecondary(rom, item, f);
}

void WriteArmor(RomFile& rom, int item, const ItemFields& f) {
    const qint64 stats = ArmorRecordOffset(item);
    rom.WriteByte(stats, f.defense);
    rom.WriteByte(stats + 1, f.status);
    rom.WriteByte(stats + 2, f.inflict);
    WriteWideSecondary(rom, item, f);
}

void ReadAccessory(RomFile& rom, int item, ItemFields& f) {
    const qint64 stats = AccessoryRecordOffset(item);
    const qint64 secondary = AccessorySecondaryOffset(item);
    f.equip = rom.ReadByte(secondary + 3);
    f.effects1 = rom.ReadByte(stats);
    f.effects2 = rom.ReadByte(stats + 1);
    f.statBoost = rom.ReadByte(stats + 2);
    f.effectValue = rom.ReadByte(stats + 3);
    f.flags = rom.ReadByte(secondary);
}

void WriteAccessory(RomFile& rom, int item, const ItemFields& f) {
    const qint64 stats = AccessoryRecordOffset(item);
    const qint64 secondary = AccessorySecondaryOffset(item);
    rom.WriteByte(secondary + 3, f.equip);
    rom.WriteByte(stats, f.effects1);
    rom.WriteByte(stats + 1, f.effects2);
    rom.WriteByte(stats + 2, f.statBoost);
    rom.WriteByte(stats + 3, f.effectValue);
    rom.WriteByte(secondary, f.flags);
}

void ReadNormalItem(RomFile& rom, int item, ItemFields& f) {
    f.flags = rom.ReadByte(NormalSecondaryOffset(item));
    f.price = rom.ReadWord(NormalPriceOffset(item));
}

void WriteNormalItem(RomFile& rom, int item, const ItemFields& f) {
    rom.WriteByte(NormalSecondaryOffset(item), f.flags);
    rom.WriteWord(NormalPriceOffset(item), f.price);
}

constexpr ItemKindFields kWeaponFields{true, false, false, true, true, true, true};
constexpr ItemKindFields kArmorFields{false, true, false, true, true, true, true};
constexpr ItemKindFields kAccessoryFields{false, false, true, false, true, true, false};
constexpr ItemKindFields kNormalItemFields{false, false, false, true, false, false, false};
constexpr ItemKindFields kNoFields{};

} // namespace

const ItemKindFields& FieldsOfKind(ItemKind kind) {
    switch (kind) {
    case ItemKind::Weapon:
        return kWeaponFields;
    case ItemKind::Armor:
        return kArmorFields;
    case ItemKind::Accessory:
        return kAccessoryFields;
    case ItemKind::NormalItem:
        return kNormalItemFields;
    case ItemKind::Separator:
    case ItemKind::None:
        break;
    }
    return kNoFields;
}

QString ReadItemName(RomFile& rom, int item) {
    return ReadText(rom, ItemNameOffset(item), layout::kNameLength);
}

QStringList ReadItemNames(RomFile& rom) {
    QStringList names;
    for (int item = 0; item < layout::kItemCount; ++item)
        names.append(ReadItemName(rom, item));
    return names;
}

ItemFields ReadItem(RomFile& rom, int item, ItemKind kind) {
    ItemFields f;
    f.icon = rom.ReadByte(ItemNameOffset(item));
    switch (kind) {
    case ItemKind::Weapon:
        ReadWeapon(rom, item, f);
        break;
    case ItemKind::Armor:
        ReadArmor(rom, item, f);
        break;
    case ItemKind::Accessory:
        ReadAccessory(rom, item, f);
        break;
    case ItemKind::NormalItem:
        ReadNormalItem(rom, item, f);
        break;
    case ItemKind::Separator:
    case ItemKind::None:
        break;
    }
    return f;
}

void WriteItem(RomFile& rom, int item, ItemKind kind, const ItemFields& f) {
    if (kind == ItemKind::Separator || kind == ItemKind::None)
        return;
    rom.WriteByte(ItemNameOffset(item), f.icon);
    switch (kind) {
    case ItemKind::Weapon:
        WriteWeapon(rom, item, f);
        break;
    case ItemKind::Armor:
        WriteArmor(rom, item, f);
        break;
    case ItemKind::Accessory:
        WriteAccessory(rom, item, f);
        break;
    case ItemKind::NormalItem:
        WriteNormalItem(rom, item, f);
        break;
    case ItemKind::Separator:
    case ItemKind::None:
        break;
    }
}

} // namespace mirelle
