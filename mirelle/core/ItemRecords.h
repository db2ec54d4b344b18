#pragma once

// The bytes of one item as the item editor shows them, read from and written to the open ROM
// file. Each kind gathers the fields of its stat record, its secondary record and its icon.
// The writers write one field at a time in a fixed order and never touch a byte that the
// editor does not own (a weapon's unknown byte, an accessory's secondary +1 and +2, the rest
// of the name).

#include "ItemTable.h"

#include <QString>

namespace mirelle {

class RomFile;

struct WeaponFields {
    quint8 icon = 0;
    quint8 attack = 0;
    quint8 unknown = 0; // shown only; never written
    quint8 critical = 0;
    quint8 status = 0;
    quint8 inflict = 0;
    quint8 flags = 0;
    quint8 equip = 0;
    quint8 statBoost = 0;
    quint8 resistance = 0;
    quint16 price = 0;
};

struct ArmorFields {
    quint8 icon = 0;
    quint8 defense = 0;
    quint8 status = 0;
    quint8 inflict = 0;
    quint8 flags = 0;
    quint8 equip = 0;
    quint8 statBoost = 0;
    quint8 resistance = 0;
    quint16 price = 0;
};

struct AccessoryFields {
    quint8 icon = 0;
    quint8 equip = 0;
    quint8 effects1 = 0;
    quint8 effects2 = 0;
    quint8 statBoost = 0;
    quint8 effectValue = 0;
    quint8 flags = 0;
};

struct NormalItemFields {
    quint8 icon = 0;
    quint8 flags = 0;
    quint16 price = 0;
};

// The list text of item i: its 11 name bytes decoded (icon codes decode to nothing).
QString ReadItemName(RomFile& rom, int item);

WeaponFields ReadWeapon(RomFile& rom, int item);
ArmorFields ReadArmor(RomFile& rom, int item);
AccessoryFields ReadAccessory(RomFile& rom, int item);
NormalItemFields ReadNormalItem(RomFile& rom, int item);

void WriteWeapon(RomFile& rom, int item, const WeaponFields& fields);
void WriteArmor(RomFile& rom, int item, const ArmorFields& fields);
void WriteAccessory(RomFile& rom, int item, const AccessoryFields& fields);
void WriteNormalItem(RomFile& rom, int item, const NormalItemFields& fields);

// Turns the texts and selections of a form into bytes before anything is written. The first
// field that does not convert is remembered with a message naming it and what it accepts; a
// saver writes nothing once a conversion has failed.
class FieldConversion {
public:
    quint8 Byte(const QString& text, const QString& label);
    quint16 Price(const QString& text, const QString& label);
    quint8 Selection(int entry, const QString& label);
    // The code to write for the chosen icon entry (see IconCodeToSave).
    quint8 Icon(int entry, quint8 storedCode, ItemKind kind, const QString& label);

    bool Failed() const { return !message_.isEmpty(); }
    const QString& Message() const { return message_; }

private:
    void Fail(const QString& label, const QString& accepted);

    QString message_;
};

} // namespace mirelle
