/*
 * Finds where a monster's record, gold and battle sprite lie, and translates its resistance and
 * spell bytes for display. The offset functions turn away a bad monster number first; only
 * RecordOffset also checks against the image.
 */
#include "MonsterRecord.h"

namespace halvard::monster {

namespace {

bool IsMonster(int m) {
    return m >= 0 && m < kRecordCount;
}

// An offset that cannot be held in 32 bits lies outside every image.
std::optional<std::uint32_t> Offset32(std::uint64_t offset) {
    // Refused rather than cut to 32 bits, which could give an offset inside the image.
    if (offset > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

} // namespace

std::optional<std::uint32_t> GoldOffset(int m) {
    if (!IsMonster(m))
        return std::nullopt;
    return kGoldTable + 2 * static_cast<std::uint32_t>(m);
}

std::optional<std::uint32_t> SpriteOffset(const EditorState& state, int m) {
    if (!IsMonster(m))
        return std::nullopt;
    // Monster 5 lies 270 + 10 = 280 bytes behind the table's start.
    return Offset32(std::uint64_t{state.battleSpriteTableOffset} + kSpriteTablePart +
                    2 * static_cast<std::uint64_t>(m));
}

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int m) {
    if (!IsMonster(m))
        return std::nullopt;
    // Worked out in 64 bits, so a large table offset cannot wrap round and pass the check below.
    const std::uint64_t offset = std::uint64_t{state.monsterTableOffset} +
                                 std::uint64_t{rom::kMonsterRecordSize} * static_cast<unsigned>(m);
    if (!BytesFit(state.image, offset, rom::kMonsterRecordSize))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

OtherResistance DecodeOtherResistance(std::uint8_t byte) {
    return {(byte & 0x40) != 0, (byte & 0x80) != 0};
}

std::uint8_t EncodeOtherResistance(const OtherResistance& resistance) {
    return static_cast<std::uint8_t>((resistance.minor ? 0x40 : 0) | (resistance.major ? 0x80 : 0));
}

int SpellEntry(const CodeList& spells, std::uint8_t code) {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        // With codes 4, 7, 4, byte 4 gives entry 0 and byte 9 falls through to entry 2.
        if (spells[i].code == code)
            return static_cast<int>(i);
    }
    return static_cast<int>(spells.size()) - 1;
}

} // namespace halvard::monster
