#pragma once
// The 8-byte spell record: one per spell level, 89 of them back to back from spellTableOffset.
//
//   +0  spell code (names the record)   +4  maximum range, 0 to 3
//   +1  MP cost                          +5  minimum range, 0 to 3
//   +2  animation                        +6  area of effect, 0 to 3
//   +3  spell type code                  +7  effect

#include "DataFiles.h"
#include "EditorState.h"
#include "RecordFields.h"
#include "RomImage.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvard {

constexpr int kSpellRecordCount = static_cast<int>(rom::kSpellRecordCount);
// The spell names of the spell, hero and monster name table: entries 0 to 43.
constexpr int kSpellNameCount = 44;
// The largest range or area of effect the game takes.
constexpr int kMaxSpellRange = 3;

struct SpellRecord {
    std::uint8_t code = 0;
    std::uint8_t mpCost = 0;
    std::uint8_t animation = 0;
    std::uint8_t type = 0;
    std::uint8_t maxRange = 0;
    std::uint8_t minRange = 0;
    std::uint8_t areaOfEffect = 0;
    std::uint8_t effect = 0;
};

// The bytes of the record; the code at +0 only names the record.
constexpr ByteField kSpellCode{0};
constexpr ByteField kSpellMpCost{1};
constexpr ByteField kSpellAnimation{2};
constexpr ByteField kSpellType{3};
constexpr ByteField kSpellMaxRange{4};
constexpr ByteField kSpellMinRange{5};
constexpr ByteField kSpellAreaOfEffect{6};
constexpr ByteField kSpellEffect{7};

// Where record `record` (0 to 88) starts: spellTableOffset + 8·record.
std::uint32_t SpellRecordOffset(const EditorState& state, int record);

// Whether all 8 bytes of the record at `recordOffset` lie inside the image.
bool SpellRecordFits(const RomImage& image, std::uint32_t recordOffset);

// The record at `recordOffset`; nothing when it does not lie wholly inside the image.
std::optional<SpellRecord> ReadSpellRecord(const RomImage& image, std::uint32_t recordOffset);

// The name a record's code shows: the first entry of Data/SpellCodes.txt with that code, or
// "(unknown NN)" with the code in decimal when no entry has it.
QString SpellCodeName(const CodeList& spellCodes, std::uint8_t code);

// One entry of the record selector: the record's offset and the name of its code.
struct SpellSelectorEntry {
    std::uint32_t offset = 0;
    QString text;
};

// The 89 records in record order, as many as lie inside the image.
std::vector<SpellSelectorEntry> SpellSelectorEntries(const EditorState& state);

// The spell name (entry 0 to 43 of the spell, hero and monster name table) that record
// `record` belongs to: several consecutive records, one per spell level, share a name. Record
// -1 (none selected) gives 0; records past 88 give 43.
int SpellNameIndex(int record);

} // namespace halvard
