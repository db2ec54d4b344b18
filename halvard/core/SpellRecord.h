#pragma once
// The 8-byte spell record: one per spell level, 89 of them back to back from spellTableOffset.
// Its field table (FieldTables.h) is declared from the bytes below.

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

// The bytes of the record; the code at +0 only names the record.
constexpr ByteField kSpellCode{0};
constexpr ByteField kSpellMpCost{1};
constexpr ByteField kSpellAnimation{2};
constexpr ByteField kSpellType{3}; // a code of Data/SpellTypes.txt
constexpr ByteField kSpellMaxRange{4};
constexpr ByteField kSpellMinRange{5};
constexpr ByteField kSpellAreaOfEffect{6};
constexpr ByteField kSpellEffect{7};

// Where record `record` (0 to 88) starts: spellTableOffset + 8·record.
std::uint32_t SpellRecordOffset(const EditorState& state, int record);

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
