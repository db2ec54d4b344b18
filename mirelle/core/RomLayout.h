#pragma once

#include <QtGlobal>

// Where the game keeps the tables the editors read and write. Every offset is a 0-based offset
// into a ROM without a copier header (the open sequence removes one before the file is used).
namespace mirelle::layout {

// File sizes the open sequence knows.
inline constexpr qint64 kPlainRomSize = 0x400000;
inline constexpr qint64 kCopierHeaderSize = 0x200;
inline constexpr qint64 kHeaderedRomSize = kPlainRomSize + kCopierHeaderSize;

// Cartridge header.
inline constexpr qint64 kRomNameOffset = 0xFFC0;
inline constexpr int kRomNameLength = 21;
inline constexpr qint64 kSramSizeOffset = 0xFFD8;
inline constexpr qint64 kRegionOffset = 0xFFD9;
inline constexpr qint64 kVersionOffset = 0xFFDB;
inline constexpr qint64 kChecksumComplementOffset = 0xFFDC;
inline constexpr qint64 kChecksumOffset = 0xFFDE;

// Characters.
inline constexpr qint64 kCharacterTable = 0x0C0000;
inline constexpr qint64 kCharacterRecordSize = 80;
inline constexpr int kCharacterCount = 7;

// Items: stat tables of the kinds, the secondary table (three record lengths) and the names.
inline constexpr int kItemCount = 241;
inline constexpr qint64 kWeaponTable = 0x0C0262;
inline constexpr qint64 kWeaponRecordSize = 5;
inline constexpr qint64 kArmorTable = 0x0C047E; // indexed from item 90
inline constexpr int kArmorTableFirstItem = 90;
inline constexpr qint64 kArmorRecordSize = 3;
inline constexpr qint64 kAccessoryTable = 0x0C052C; // indexed from item 148
inline constexpr int kAccessoryTableFirstItem = 148;
inline constexpr qint64 kAccessoryRecordSize = 4;
inline constexpr qint64 kSecondaryTable6 = 0x0C06A4; // items 0 to 147
inline constexpr qint64 kSecondaryTable4 = 0x0C0A1C; // items 148 to 187
inline constexpr int kSecondaryTable4FirstItem = 148;
inline constexpr qint64 kSecondaryTable3 = 0x0C0ABC; // items 188 to 240
inline constexpr int kSecondaryTable3FirstItem = 188;
inline constexpr qint64 kItemNameTable = 0x0C0B5E;

// Enemies: three parallel tables indexed by the enemy number, each with room for 256.
inline constexpr int kEnemyCount = 251;
inline constexpr qint64 kEnemyStatTable = 0x0C4700;
inline constexpr qint64 kEnemyStatRecordSize = 23;
inline constexpr qint64 kEnemyRewardTable = 0x0C5E00;
inline constexpr qint64 kEnemyRewardRecordSize = 7;
inline constexpr qint64 kEnemyNameTable = 0x0C6500;
// An enemy's "Unknown 3": a word read with the stat records' stride from a start inside the
// reward table.
inline constexpr qint64 kEnemyUnknown3Table = 0x0C5E70;

// Item and enemy names are fixed 11-byte strings in the game's own character code.
inline constexpr int kNameLength = 11;

// The last enemy's "Unknown 3" word ends after every other table the frames read: a file must
// reach its end, so that no read on an opened file falls outside it.
inline constexpr qint64 kMinimumRomSize =
    kEnemyUnknown3Table + kEnemyStatRecordSize * (kEnemyCount - 1) + 2;

} // namespace mirelle::layout
