/*
 * Locates and decodes the spell records of the open image, lists them for a selector and maps a
 * record number to its spell name. The selector list is built by computing each offset, reading
 * the record there and looking up its code.
 */
#include "SpellRecord.h"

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

bool SpellRecordFits(const RomImage& image, std::uint32_t recordOffset) {
    // Added in 64 bits, because an offset near the top of the 32-bit range would wrap to a small
    // sum and pass.
    return std::uint64_t{recordOffset} + rom::kSpellRecordSize <= image.size();
}

std::optional<SpellRecord> ReadSpellRecord(const RomImage& image, std::uint32_t recordOffset) {
    if (!SpellRecordFits(image, recordOffset))
        return std::nullopt;
    const auto byte = [&](ByteField field) { return ReadField(image, recordOffset, field); };
    // The values are matched to the members by position, so this order must follow the declaration
    // of SpellRecord.
    return SpellRecord{byte(kSpellCode),         byte(kSpellMpCost),   byte(kSpellAnimation),
                       byte(kSpellType),         byte(kSpellMaxRange), byte(kSpellMinRange),
                       byte(kSpellAreaOfEffect), byte(kSpellEffect)};
}

QString SpellCodeName(const CodeList& spellCodes, std::uint8_t code) {
    return CodeName(spellCodes, code);
}

std::vector<SpellSelectorEntry> SpellSelectorEntries(const EditorState& state) {
    std::vector<SpellSelectorEntry> entries;
    for (int k = 0; k < kSpellRecordCount; ++k) {
        const std::uint32_t offset = SpellRecordOffset(state, k);
        const std::optional<SpellRecord> record = ReadSpellRecord(state.image, offset);
        // Later records lie further on, so the first that does not fit ends the list.
        if (!record)
            break;
        entries.push_back({offset, SpellCodeName(state.lists.spellCodes, record->code)});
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
