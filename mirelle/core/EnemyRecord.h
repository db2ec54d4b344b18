#pragma once

// An enemy's data lies in three parallel tables indexed by the enemy number: a 23-byte stat
// record, a 7-byte reward record and an 11-byte name. The fields of the records are in the enemy
// field table (FieldTables.h). Names are only read.

#include <QString>
#include <QtGlobal>

namespace mirelle {

class RomFile;

qint64 EnemyStatOffset(int enemy);
qint64 EnemyRewardOffset(int enemy);
qint64 EnemyNameOffset(int enemy);
qint64 EnemyUnknown3Offset(int enemy);

// The list text of enemy i: its 11 name bytes decoded.
QString ReadEnemyName(RomFile& rom, int enemy);

} // namespace mirelle
