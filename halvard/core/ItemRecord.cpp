/*
 * Finds item records and converts their equip flags between packed bytes and one tick per class.
 * Decoding and encoding walk the same flag list, in which entry k belongs to class k and names a
 * byte and the value it adds there. Classes beyond the end of the list stay unticked and add
 * nothing.
 */
#include "ItemRecord.h"

#include <algorithm>
#include <cstddef>

namespace halvard::item {

namespace {

// The flag's byte index in the record, or nothing for a position outside 1 to 4.
std::optional<std::size_t> ByteIndex(const EquipFlag& flag) {
    if (flag.bytePosition < 1 || flag.bytePosition > 4)
        return std::nullopt;
    return std::size_t{flag.bytePosition} - 1;
}

} // namespace

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= state.itemOffsets.size())
        return std::nullopt;
    return state.itemOffsets[static_cast<std::size_t>(index)];
}

EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags) {
    EquipClasses classes{};
    EquipBytes rest = bytes;
    // Runs from the last flag down, subtracting each one found, so the flags of a byte must be
    // listed in ascending order. With flags 1, 2 and 4, a byte of 5 ticks 4, leaves 1, skips 2 and
    // ticks 1.
    for (int k = std::min<int>(kClassCount, static_cast<int>(flags.size())) - 1; k >= 0; --k) {
        const EquipFlag& flag = flags[static_cast<std::size_t>(k)];
        const auto index = ByteIndex(flag);
        if (index && rest[*index] >= flag.bit) {
            classes[static_cast<std::size_t>(k)] = true;
            rest[*index] = static_cast<std::uint8_t>(rest[*index] - flag.bit);
        }
    }
    return classes;
}

EquipBytes EncodeEquipFlags(const EquipClasses& classes, const std::vector<EquipFlag>& flags) {
    EquipBytes bytes{};
    for (std::size_t k = 0; k < classes.size() && k < flags.size(); ++k) {
        const auto index = ByteIndex(flags[k]);
        // The values are added, not combined bit by bit, so ticked classes of one byte need
        // distinct bits.
        if (classes[k] && index)
            bytes[*index] = static_cast<std::uint8_t>(bytes[*index] + flags[k].bit);
    }
    return bytes;
}

} // namespace halvard::item
