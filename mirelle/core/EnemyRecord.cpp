/*
 * Computes where an enemy's records start in the file, as table start plus record size times enemy
 * number, and decodes its name.
 */
#include "EnemyRecord.h"

#include "RomFile.h"
#include "RomLayout.h"
#include "TextTable.h"

namespace mirelle {

qint64 EnemyStatOffset(int enemy) {
    return layout::kEnemyStatTable + layout::kEnemyStatRecordSize * enemy;
}

qint64 EnemyRewardOffset(int enemy) {
    return layout::kEnemyRewardTable + layout::kEnemyRewardRecordSize * enemy;
}

qint64 EnemyNameOffset(int enemy) {
    return layout::kEnemyNameTable + qint64{layout::kNameLength} * enemy;
}

// The stride is the stat record's size, though the table has a start of its own.
qint64 EnemyUnknown3Offset(int enemy) {
    return layout::kEnemyUnknown3Table + layout::kEnemyStatRecordSize * enemy;
}

QString ReadEnemyName(RomFile& rom, int enemy) {
    return ReadText(rom, EnemyNameOffset(enemy), layout::kNameLength);
}

} // namespace mirelle
