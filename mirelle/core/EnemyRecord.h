#pragma once

// An enemy's data lies in three parallel tables indexed by the enemy number: a 23-byte stat
// record, a 7-byte reward record and an 11-byte name. Words are little-endian and shown
// unsigned. Names are only read.

#include <QString>
#include <QtGlobal>

namespace mirelle {

class RomFile;

struct EnemyFields {
    quint16 hp = 0;
    quint8 level = 0;
    quint8 speed = 0;
    quint8 magic = 0;
    quint8 attack = 0;
    quint8 defense = 0;
    quint8 boltDefense = 0;
    quint8 fireDefense = 0;
    quint8 waterDefense = 0;
    quint8 darkDefense = 0;
    quint8 evade = 0;
    quint16 experience = 0;
    quint16 gil = 0;
    quint8 itemDropped = 0; // item numbers
    quint8 itemCharmed = 0;
    quint8 tech = 0;
    quint16 unknown3 = 0; // shown only
};

qint64 EnemyStatOffset(int enemy);
qint64 EnemyRewardOffset(int enemy);
qint64 EnemyNameOffset(int enemy);
qint64 EnemyUnknown3Offset(int enemy);

// The list text of enemy i: its 11 name bytes decoded.
QString ReadEnemyName(RomFile& rom, int enemy);

EnemyFields ReadEnemy(RomFile& rom, int enemy);
// Writes the editable fields, one at a time in a fixed order: the stat bytes, the two items,
// the tech points, then HP, experience and gil. "Unknown 3" and the name are never written.
void WriteEnemy(RomFile& rom, int enemy, const EnemyFields& fields);

} // namespace mirelle
