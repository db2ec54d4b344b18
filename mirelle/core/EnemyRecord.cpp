#include "EnemyRecord.h"

#include "RomFile.h"
#include "RomLayout.h"
#include "TextTable.h"

namespace mirelle {

namespace {

// Offsets inside the stat record.
constexpr qint64 kHp = 0x00;
constexpr qint64 kLevel = 0x02;
constexpr qint64 kSpeed = 0x09;
constexpr qint64 kMagic = 0x0A;
constexpr qint64 kAttack = 0x0E;
constexpr qint64 kDefense = 0x0F;
constexpr qint64 kBoltDefense = 0x10; // then fire, water, shadow
constexpr qint64 kEvade = 0x14;
// Offsets inside the reward record.
constexpr qint64 kExperience = 0x00;
constexpr qint64 kGil = 0x02;
constexpr qint64 kItemDropped = 0x04;
constexpr qint64 kItemCharmed = 0x05;
constexpr qint64 kTech = 0x06;

} // namespace

qint64 EnemyStatOffset(int enemy) {
    return layout::kEnemyStatTable + layout::kEnemyStatRecordSize * enemy;
}

qint64 EnemyRewardOffset(int enemy) {
    return layout::kEnemyRewardTable + layout::kEnemyRewardRecordSize * enemy;
}

qint64 EnemyNameOffset(int enemy) {
    return layout::kEnemyNameTable + qint64{layout::kNameLength} * enemy;
}

qint64 EnemyUnknown3Offset(int enemy) {
    return layout::kEnemyUnknown3Table + layout::kEnemyStatRecordSize * enemy;
}

QString ReadEnemyName(RomFile& rom, int enemy) {
    return ReadText(rom, EnemyNameOffset(enemy), layout::kNameLength);
}

EnemyFields ReadEnemy(RomFile& rom, int enemy) {
    const qint64 stats = EnemyStatOffset(enemy);
    const qint64 rewards = EnemyRewardOffset(enemy);
    EnemyFields f;
    f.level = rom.ReadByte(stats + kLevel);
    f.speed = rom.ReadByte(stats + kSpeed);
    f.magic = rom.ReadByte(stats + kMagic);
    f.attack = rom.ReadByte(stats + kAttack);
    f.defense = rom.ReadByte(stats + kDefense);
    f.boltDefense = rom.ReadByte(stats + kBoltDefense);
    f.fireDefense = rom.ReadByte(stats + kBoltDefense + 1);
    f.waterDefense = rom.ReadByte(stats + kBoltDefense + 2);
    f.darkDefense = rom.ReadByte(stats + kBoltDefense + 3);
    f.evade = rom.ReadByte(stats + kEvade);
    f.itemDropped = rom.ReadByte(rewards + kItemDropped);
    f.itemCharmed = rom.ReadByte(rewards + kItemCharmed);
    f.tech = rom.ReadByte(rewards + kTech);
    f.experience = rom.ReadWord(rewards + kExperience);
    f.gil = rom.ReadWord(rewards + kGil);
    f.hp = rom.ReadWord(stats + kHp);
    f.unknown3 = rom.ReadWord(EnemyUnknown3Offset(enemy));
    return f;
}

void WriteEnemy(RomFile& rom, int enemy, const EnemyFields& f) {
    const qint64 stats = EnemyStatOffset(enemy);
    const qint64 rewards = EnemyRewardOffset(enemy);
    rom.WriteByte(stats + kLevel, f.level);
    rom.WriteByte(stats + kSpeed, f.speed);
    rom.WriteByte(stats + kMagic, f.magic);
    rom.WriteByte(stats + kAttack, f.attack);
    rom.WriteByte(stats + kDefense, f.defense);
    rom.WriteByte(stats + kBoltDefense, f.boltDefense);
    rom.WriteByte(stats + kBoltDefense + 1, f.fireDefense);
    rom.WriteByte(stats + kBoltDefense + 2, f.waterDefense);
    rom.WriteByte(stats + kBoltDefense + 3, f.darkDefense);
    rom.WriteByte(stats + kEvade, f.evade);
    rom.WriteByte(rewards + kItemDropped, f.itemDropped);
    rom.WriteByte(rewards + kItemCharmed, f.itemCharmed);
    rom.WriteByte(rewards + kTech, f.tech);
    rom.WriteWord(stats + kHp, f.hp);
    rom.WriteWord(rewards + kExperience, f.experience);
    rom.WriteWord(rewards + kGil, f.gil);
}

} // namespace mirelle
