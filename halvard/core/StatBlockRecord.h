#pragma once
// One character's stat block for one class, with its battle sprite slot, and what the Character
// Stats list shows of the blocks.
//
//   +0            class code (also +0 of the battle sprite slot)
//   +1  +2  +3    HP growth code, HP at the start, HP at level 30
//   +4  +5  +6    MP        (growth, base, projected)
//   +7  +8  +9    ATK
//   +10 +11 +12   DEF
//   +13 +14 +15   AGI
//   +16 + 2k      level at which spell k is learnt;  +17 + 2k  spell code
//   behind the last pair: the terminator, 0xFF (own list) or 0xFE (the base class's list)
//
// The battle sprite slot (FindCharacterSpriteRecord): +0 class code, +1 model, +2 palette.
//
// A block's offsets change whenever another block grows or shrinks, so a window keeps the block
// number it shows and asks LocateStatBlock for the offsets before it writes.

#include "EditorState.h"
#include "RomImage.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvard::statblock {

constexpr std::uint32_t kClass = 0;
constexpr std::uint32_t kFixedSize = 16; // the bytes before the first (level, spell) pair
constexpr std::uint32_t kPairSize = 2;
constexpr std::uint8_t kOwnSpellList = 0xFF;
constexpr std::uint8_t kBaseClassSpellList = 0xFE;

constexpr std::uint32_t kSpriteClass = 0;
constexpr std::uint32_t kSpriteModel = 1;
constexpr std::uint32_t kSpritePalette = 2;

// The five stats in block order, and the three bytes each has.
enum class Stat { Hp, Mp, Atk, Def, Agi };
constexpr std::size_t kStatCount = 5;
enum class StatByte { Growth, Base, Projected };

// Offset of a stat byte within the block: growth at +1 + 3·stat, base +2 + 3·stat, level-30
// value +3 + 3·stat.
std::uint32_t StatByteOffset(Stat stat, StatByte which);

// Where block n and its battle sprite slot lie at this moment.
struct StatBlockOffsets {
    std::uint32_t block = 0;      // the class byte
    std::uint32_t terminator = 0; // behind the last (level, spell) pair
    std::uint32_t sprite = 0;     // the battle sprite slot
};

// Re-derives the offsets of global block n from the image and the stat-block index: the block
// scan, the walk over its pairs to the terminator, and the sprite slot. Nothing when n is not a
// block of the area (n >= statBlockCount) or the block or its sprite slot does not lie wholly
// inside the image.
std::optional<StatBlockOffsets> LocateStatBlock(const EditorState& state, unsigned n);
// LocateStatBlock for every block 0 to statBlockCount - 1, found in one walk over the blocks and
// the sprite slots rather than one walk from the first block for each.
std::vector<std::optional<StatBlockOffsets>> LocateStatBlocks(const EditorState& state);

struct StatValues {
    std::uint8_t growth = 0;
    std::uint8_t base = 0;
    std::uint8_t projected = 0;
};

struct SpellPair {
    std::uint8_t level = 0;
    std::uint8_t spell = 0;
};

struct StatBlockFields {
    std::uint8_t classCode = 0;
    std::array<StatValues, kStatCount> stats{}; // indexed by Stat
    std::vector<SpellPair> spells;
    std::uint8_t terminator = kOwnSpellList;
    std::uint8_t battleModel = 0;
    std::uint8_t battlePalette = 0;

    bool usesBaseClassList() const { return terminator == kBaseClassSpellList; }
};

// The block's fields and its sprite's model and palette. `at` comes from LocateStatBlock.
StatBlockFields ReadStatBlock(const RomImage& image, const StatBlockOffsets& at);

// Field writers, each through WriteImageByte. `at` comes from LocateStatBlock just before.
// The class goes into the block's +0 and the sprite slot's +0.
void WriteStatBlockClass(RomImage& image, const StatBlockOffsets& at, std::uint8_t classCode);
void WriteStatByte(RomImage& image, const StatBlockOffsets& at, Stat stat, StatByte which,
                   std::uint8_t value);
void WriteBattleModel(RomImage& image, const StatBlockOffsets& at, std::uint8_t model);
void WriteBattlePalette(RomImage& image, const StatBlockOffsets& at, std::uint8_t palette);
// Pair k's level or spell code. False, writing nothing, when the block has no pair k.
bool WriteSpellLevel(RomImage& image, const StatBlockOffsets& at, std::size_t k,
                     std::uint8_t level);
bool WriteSpellCode(RomImage& image, const StatBlockOffsets& at, std::size_t k, std::uint8_t spell);
// The terminator: 0xFE to use the base class's spell list, 0xFF for the block's own.
void WriteUseBaseClassList(RomImage& image, const StatBlockOffsets& at, bool use);

// The Character Stats list: one entry per block in global block order (position = block
// number), each the character's hero name, a blank and the block's number within the
// character counted from 1 ("Name 2"). Built from characterBlockEnds and lists.heroNames; a
// character without a hero name gets an empty name.
QStringList StatBlockLabels(const EditorState& state);
// The label of block `n` alone, as StatBlockLabels gives it; empty for a block past the index.
QString StatBlockLabel(const EditorState& state, unsigned n);

// The entry of the spell list a pair shows: the first entry with the pair's code, or the last
// entry when no entry has it. Nothing for an empty list.
std::optional<std::size_t> SpellListPosition(const CodeList& spells, std::uint8_t code);

} // namespace halvard::statblock
