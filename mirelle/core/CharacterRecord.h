#pragma once

// The 80-byte records of the seven playable characters, read from and written to the open ROM
// file. Words and the long are little-endian; HP and MP are shown signed, the experience and
// the points to the next level unsigned.

#include <QStringList>
#include <QtGlobal>

namespace mirelle {

class RomFile;

struct CharacterFields {
    quint8 portrait = 0; // a character index, 0 to 6
    quint8 unknown1 = 0;
    quint8 unknown2 = 0;
    quint16 hpMin = 0;
    quint16 hpMax = 0;
    quint16 mpMin = 0;
    quint16 mpMax = 0;
    quint8 power = 0;
    quint8 stamina = 0;
    quint8 speed = 0;
    quint8 magic = 0;
    quint8 hit = 0;
    quint8 evade = 0;
    quint8 magicDefense = 0;
    quint8 level = 0;
    quint16 experience = 0;
    quint16 unknown3 = 0;
    quint8 helmet = 0; // item numbers
    quint8 armor = 0;
    quint8 weapon = 0;
    quint8 accessory = 0;
    quint16 experienceToLevel = 0;
    quint16 techToLevel = 0;
    quint8 unknown4 = 0;
    qint32 unknown5 = 0; // the four bytes from +0x33
    quint8 unknown6 = 0; // the third of them again
};

// The names of the seven characters: name i is character i, and portrait value i shows name i.
QStringList CharacterNames();

qint64 CharacterRecordOffset(int character);

CharacterFields ReadCharacter(RomFile& rom, int character);
// Writes the editable fields, one at a time in a fixed order: portrait, HP and MP, the stats
// and the level, experience, the four equipped items, the experience and the tech points to
// the next level. The unknown fields are never written.
void WriteCharacter(RomFile& rom, int character, const CharacterFields& fields);

} // namespace mirelle
