#pragma once
// The 56-byte monster record and the two values kept in tables of their own, its gold and its
// battle sprite (GoldOffset, SpriteOffset). Its field table (FieldTables.h) is declared from the
// offsets below; every other byte of the record is left as it is.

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
constexpr ByteField kOtherResistance{26}; // OtherResistance below
constexpr ByteField kResistance{27};      // a ResistanceMask (CombatEncodings.h)
constexpr ByteField kAttackChances{30};   // AttackChances (CombatEncodings.h)
constexpr std::uint32_t kFirstItem = 33;  // items every second byte (InventoryItems.h)
constexpr std::uint32_t kFirstSpell = 40; // spell codes in the four bytes from here
constexpr ByteField kMoveType{49};        // a code of Data/MoveCodes.txt
// Gold is a big-endian word of the gold table, the sprite a model and a palette byte of the
// sprite table; each monster has two bytes of each table.
constexpr WordField kGold{0};
constexpr ByteField kBattleModel{0};
constexpr ByteField kBattlePalette{1};

// Offset of monster m's record: nothing when m is not one of the 103 monsters or the record
// does not lie wholly inside the image.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int m);

// Where monster m's gold and its two battle sprite bytes lie; nothing when m is not one of the
// 103 monsters. The bytes themselves may lie outside the image.
std::optional<std::uint32_t> GoldOffset(int m);
std::optional<std::uint32_t> SpriteOffset(const EditorState& state, int m);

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
