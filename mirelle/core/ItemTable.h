#pragma once

// The item table of the ROM: how item numbers split into kinds, where each kind's records lie,
// and the rules that turn stored bytes into field texts and typed texts back into bytes.

#include "RomLayout.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace mirelle {

// Item i is entry i of the item list. Entries 86, 148 and 188 only separate the kinds.
enum class ItemKind { Weapon, Armor, Accessory, NormalItem, Separator, None };

ItemKind ItemKindOf(int item);

// Start of each record of item i (0-based file offsets; the file never carries a copier header).
constexpr qint64 ItemNameOffset(int i) {
    return layout::kItemNameTable + qint64{layout::kNameLength} * i;
}
constexpr qint64 WeaponRecordOffset(int i) {
    return layout::kWeaponTable + layout::kWeaponRecordSize * i;
}
// The armor table is indexed from item 90; items 87 to 89 use the records just before it.
constexpr qint64 ArmorRecordOffset(int i) {
    return layout::kArmorTable + layout::kArmorRecordSize * (i - layout::kArmorTableFirstItem);
}
constexpr qint64 AccessoryRecordOffset(int i) {
    return layout::kAccessoryTable +
           layout::kAccessoryRecordSize * (i - layout::kAccessoryTableFirstItem);
}
// The secondary table holds three record lengths back to back: 6 bytes for items 0 to 147,
// 4 bytes for items 148 to 187 and 3 bytes for items 188 to 240.
constexpr qint64 WideSecondaryOffset(int i) {
    return layout::kSecondaryTable6 + qint64{6} * i;
}
constexpr qint64 AccessorySecondaryOffset(int i) {
    return layout::kSecondaryTable4 + qint64{4} * (i - layout::kSecondaryTable4FirstItem);
}
constexpr qint64 NormalSecondaryOffset(int i) {
    return layout::kSecondaryTable3 + qint64{3} * (i - layout::kSecondaryTable3FirstItem);
}

// The price word inside the 6-byte (weapons, armor) and 3-byte (normal items) records.
constexpr qint64 WidePriceOffset(int i) {
    return WideSecondaryOffset(i) + 1;
}
constexpr qint64 NormalPriceOffset(int i) {
    return NormalSecondaryOffset(i) + 1;
}

// Icons: entry n of the icon list stands for icon code 31 + n (31 "Nothing" to 41 "Accessory").
// Codes without an entry (below 32, 42 and above) show "Nothing".
constexpr int IconEntryCount = 11;
constexpr int FirstIconCode = 31;
int IconEntryForCode(quint8 code);
// The icon code a saver writes when `entry` is chosen for an item whose stored code is
// `storedCode`. A changed choice writes its own code. An unchanged choice writes the stored
// code back wherever the list cannot show it (below 31, and 42), and for normal items always,
// so that saving never rewrites an icon the user did not touch; weapons, armor and accessories
// save codes above 42 as "Nothing" (31).
quint8 IconCodeToSave(int entry, quint8 storedCode, ItemKind kind);

// A byte shown bit by bit: bit n is entry n of an eight-entry check-box list.
using ByteBits = std::array<bool, 8>;
ByteBits BitsOfByte(quint8 value);
quint8 ByteOfBits(const ByteBits& bits);

} // namespace mirelle
