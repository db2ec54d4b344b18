#pragma once
// The 56-byte monster record and the two values kept in tables of their own.
//
//   +10 spell power     +18 attack        +26 other resistance: bit 7 major, bit 6 minor
//   +11 level           +20 defence       +27 ResistanceMask (CombatEncodings.h)
//   +12 HP high byte    +22 agility       +30 AttackChances (CombatEncodings.h)
//   +13 HP low byte     +24 movement      +33, +35, +37, +39 items 0-3 (InventoryItems.h)
//   +16 MP                                +40..+43 spells 0-3 (spell codes)
//                                         +49 move type (a code of Data/MoveCodes.txt)
//
// Every other byte of the record is left as it is. Monster m's record lies at
// monsterTableOffset + 56·m; its gold is a big-endian word at 0xBECC + 2·m; its battle sprite
// model and palette are the bytes at battleSpriteTableOffset + 270 + 2·m and + 271 + 2·m,
// behind the characters' part of the sprite table.

#include "DataFiles.h"
#include "EditorState.h"
#include "RecordFields.h"

#include <array>
#include <cstdint>
#include <optional>

namespace halvard::monster {

constexpr int kRecordCount = 103;
constexpr int kItemSlots = 4;
constexpr int kSpellSlots = 4;
constexpr std::uint32_t kGoldTable = 0xBECC;
// The characters' part of the battle sprite table: 30 characters x 3 slots x 3 bytes.
constexpr std::uint32_t kSpriteTablePart = 270;

// The bytes of the record.
constexpr ByteField kSpellPower{10};
constexpr ByteField kLevel{11};
constexpr ByteField kHitPointsHigh{12};
constexpr ByteField kHitPointsLow{13};
constexpr ByteField kMagicPoints{16};
constexpr ByteField kAttack{18};
constexpr ByteField kDefense{20};
constexpr ByteField kAgility{22};
constexpr ByteField kMove{24};
constexpr ByteField kOtherResistance{26};
constexpr ByteField kResistance{27};
constexpr ByteField kAttackChances{30};
constexpr std::uint32_t kFirstItem = 33; // items every second byte
constexpr std::uint32_t kFirstSpell = 40;
constexpr ByteField kMoveType{49};
// Gold is a word of the gold table, the sprite a model and a palette byte of the sprite table.
constexpr WordField kGold{0};
constexpr ByteField kBattleModel{0};
constexpr ByteField kBattlePalette{1};

struct MonsterRecord {
    std::uint8_t spellPower = 0;
    std::uint8_t level = 0;
    std::uint8_t hitPointsHigh = 0; // hit points = high · 256 + low
    std::uint8_t hitPointsLow = 0;
    std::uint8_t magicPoints = 0;
    std::uint8_t attack = 0;
    std::uint8_t defense = 0;
    std::uint8_t agility = 0;
    std::uint8_t move = 0;
    std::uint8_t otherResistance = 0; // OtherResistance below
    std::uint8_t resistance = 0;      // ResistanceMask
    std::uint8_t attackChances = 0;   // AttackChances
    std::array<std::uint8_t, kItemSlots> items{};
    std::array<std::uint8_t, kSpellSlots> spells{};
    std::uint8_t moveType = 0;
    std::uint16_t gold = 0;
    std::uint8_t battleModel = 0;
    std::uint8_t battlePalette = 0;
};

// Offset of monster m's record: nothing when m is not one of the 103 monsters or the record
// does not lie wholly inside the image.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int m);

// Where monster m's gold and its two battle sprite bytes lie; nothing when m is not one of the
// 103 monsters. The bytes themselves may lie outside the image.
std::optional<std::uint32_t> GoldOffset(int m);
std::optional<std::uint32_t> SpriteOffset(const EditorState& state, int m);

// The record with its gold and sprite bytes; nothing when any of them lies outside the image
// or m is not one of the 103 monsters.
std::optional<MonsterRecord> ReadRecord(const EditorState& state, int m);

// The record's fields are written through its field table (FieldTables.h).

// The other resistance byte as its two boxes.
struct OtherResistance {
    bool minor = false; // bit 6
    bool major = false; // bit 7
};
OtherResistance DecodeOtherResistance(std::uint8_t byte);
// 64 for minor plus 128 for major: the low six bits of the stored byte become 0.
std::uint8_t EncodeOtherResistance(const OtherResistance& resistance);

// The entry of the spell list a spell byte shows: the first entry whose code equals the byte,
// else the list's last entry; -1 for an empty list.
int SpellEntry(const CodeList& spells, std::uint8_t code);

} // namespace halvard::monster
