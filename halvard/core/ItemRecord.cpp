/*
 * Finds an item's record through the state's offset list, reads it into an ItemRecord, and
 * converts its four equip bytes to and from class ticks. The flag table gives each class its byte
 * and value in both directions, so decoding and encoding need the same table to agree.
 */
#include "ItemRecord.h"

#include <algorithm>
#include <cstddef>

namespace halvard::item {

namespace {

// The flag's byte index in the record, or nothing for a position outside 1 to 4.
std::optional<std::size_t> ByteIndex(const EquipFlag& flag) {
    // Positions count from 1. A class with any other position gets no index, so it is never ticked
    // when decoding and adds nothing when encoding.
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

std::optional<ItemRecord> ReadItemRecord(const RomImage& image, std::uint32_t record) {
    // Checked once for the whole record, before any field is read.
    if (!RecordFits(image, record, kRecordSize))
        return std::nullopt;
    const auto byte = [&](ByteField field) { return ReadField(image, record, field); };
    return ItemRecord{
        .equipFlags = ReadEquipBytes(image, record),
        .maxRange = byte(kMaxRange),
        .minRange = byte(kMinRange),
        .value = ReadField(image, record, kValue),
        .type = byte(kType),
        .spell = byte(kSpell),
        .attributeCode1 = byte(kAttributeCode1),
        .attribute1 = byte(kAttribute1),
        .attributeCode2 = byte(kAttributeCode2),
        .attribute2 = byte(kAttribute2),
    };
}

EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags) {
    EquipClasses classes{};
    EquipBytes rest = bytes;
    // Going down matters because each test is a comparison, not a bit mask. With values 1, 2 and 4
    // for rising classes, byte 5 ticks 4, leaves 1, skips 2 and ticks 1; going up would tick 1 and
    // 2 and miss 4. Classes beyond the end of a short flag table stay unticked.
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
        if (classes[k] && index)
            bytes[*index] = static_cast<std::uint8_t>(bytes[*index] + flags[k].bit);
    }
    return bytes;
}

EquipBytes ReadEquipBytes(const RomImage& image, std::uint32_t record) {
    EquipBytes bytes{};
    for (std::uint32_t i = 0; i < bytes.size(); ++i)
        bytes[i] = ReadField(image, record, ByteField{kEquipFlags + i});
    return bytes;
}

void WriteEquipBytes(RomImage& image, std::uint32_t record, const EquipBytes& bytes) {
    WriteImage(image, std::size_t{record} + kEquipFlags, bytes);
}

} // namespace halvard::item
