#pragma once

// The bytes of one item as the item editor shows them, read from and written to the open ROM
// file. Each kind gathers the fields of its stat record, its secondary record and its icon.
// The writer writes one field at a time in a fixed order and never touches a byte that the
// editor does not own (a weapon's unknown byte, an accessory's secondary +1 and +2, the rest
// of the name).

#include "ItemTable.h"

#include <QString>
#include <QStringList>

namespace mirelle {

class RomFile;

// Every field the item editor shows. A kind has some of them (FieldsOfKind); its reader leaves
// the others at 0 and its writer does not write them.
struct ItemFields {
    quint8 icon = 0;  // byte 0 of the item's name: every kind
    quint8 flags = 0; // secondary flags: every kind
    quint16 price = 0;
    quint8 equip = 0;
    quint8 statBoost = 0;
    quint8 resistance = 0;
    quint8 attack = 0;
    quint8 unknown = 0; // a weapon's record +1: shown only, never written
    quint8 critical = 0;
    quint8 defense = 0;
    quint8 status = 0;
    quint8 inflict = 0;
    quint8 effects1 = 0;
    quint8 effects2 = 0;
    quint8 effectValue = 0;
};

// The fields a kind has besides its icon and secondary flags.
struct ItemKindFields {
    bool weaponStats = false;    // attack, unknown, critical, status, inflict
    bool armorStats = false;     // defense, status, inflict
    bool accessoryStats = false; // the two effect bytes and the effect value
    bool price = false;
    bool equip = false;
    bool statBoost = false;
    bool resistance = false;
};
// Weapons, armor, accessories and normal items; nothing for the separators.
const ItemKindFields& FieldsOfKind(ItemKind kind);

// The list text of item i: its 11 name bytes decoded (icon codes decode to nothing).
QString ReadItemName(RomFile& rom, int item);
// Every item's list text, entry i = item i: the entries of the lists of items.
QStringList ReadItemNames(RomFile& rom);

// Item i read as, or written as, an item of `kind` (the separator 86 has a weapon's records).
ItemFields ReadItem(RomFile& rom, int item, ItemKind kind);
void WriteItem(RomFile& rom, int item, ItemKind kind, const ItemFields& fields);

} // namespace mirelle
