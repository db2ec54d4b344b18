#include "SpellRecord.h"

#include "FieldTables.h"

#include <array>
#include <iterator>

namespace halvard {

namespace {

// The first record of each spell name 0 to 43; a name's records run up to the next one's first.
constexpr std::array<int, kSpellNameCount> kFirstRecordOfName = {
    0,  4,  8,  12, 14, 16, 17, 18, 20, 22, 23, 24, 28, 32, 36, 40, 41, 44, 47, 50, 52, 53,
    54, 55, 56, 57, 58, 59, 62, 65, 67, 69, 71, 73, 74, 76, 77, 78, 79, 80, 81, 83, 87, 88};

} // namespace

std::uint32_t SpellRecordOffset(const EditorState& state, int record) {
    return state.spellTableOffset + rom::kSpellRecordSize * static_cast<std::uint32_t>(record);
}

QString SpellCodeName(const CodeList& spellCodes, std::uint8_t code) {
    return CodeName(spellCodes, code);
}

std::vector<SpellSelectorEntry> SpellSelectorEntries(const EditorState& state) {
    const fields::RecordTable& spells = fields::Spells();
    const fields::Field& code = fields::FieldNamed(spells, QStringLiteral("Code"));
    std::vector<SpellSelectorEntry> entries;
    for (int k = 0; k < kSpellRecordCount; ++k) {
        const auto value = fields::ReadValue(state, spells, code, k);
        if (!value)
            break;
        entries.push_back(
            {SpellRecordOffset(state, k),
             SpellCodeName(state.lists.spellCodes, static_cast<std::uint8_t>(*value))});
    }
    return entries;
}

int SpellNameIndex(int record) {
    // The last name whose first record is at or before `record`.
    const auto after =
        std::upper_bound(kFirstRecordOfName.begin(), kFirstRecordOfName.end(), record);
    return after == kFirstRecordOfName.begin()
               ? 0
               : static_cast<int>(std::distance(kFirstRecordOfName.begin(), after)) - 1;
}

} // namespace halvard
