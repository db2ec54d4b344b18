/*
 * Converts the equip flags and the gold value of an item record between image bytes and the forms
 * the code works with. The readers and writers index the image directly, so RecordFits has to hold
 * first. Decoding and encoding need the same flag table.
 */
#include "ItemRecord.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace halvard::item {

namespace {

// The flag's byte index in the record, or nothing for a position outside 1 to 4.
std::optional<std::size_t> ByteIndex(const EquipFlag& flag) {
    if (flag.bytePosition < 1 || flag.bytePosition > 4)
        return std::nullopt;
    return std::size_t{flag.bytePosition} - 1;
}

} // namespace

EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags) {
    EquipClasses classes{};
    EquipBytes rest = bytes;
    // Going from the highest class down needs bit values that rise with the class within a byte.
    // With values 1, 2 and 4 for classes 0 to 2, a byte of 5 ticks class 2, leaves 1, skips class
    // 1 and ticks class 0.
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

bool RecordFits(const RomImage& image, std::uint32_t record) {
    // Widened to 64 bits so that an offset near the 32-bit limit cannot wrap round to a small sum.
    return std::uint64_t{record} + rom::kItemRecordSize <= image.size();
}

EquipBytes ReadEquipBytes(const RomImage& image, std::uint32_t record) {
    return {image[record], image[record + 1], image[record + 2], image[record + 3]};
}

void WriteEquipBytes(RomImage& image, std::uint32_t record, const EquipBytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image[record + kEquipFlags + i] = bytes[i];
}

int ReadValue(const RomImage& image, std::uint32_t record) {
    return image[record + kValue] * 256 + image[record + kValue + 1];
}

void WriteValue(RomImage& image, std::uint32_t record, int value) {
    // 300 is stored as 1 and 44; a value has to lie in 0 to 65535 to fit the two bytes.
    image[record + kValue] = static_cast<std::uint8_t>(value / 256);
    image[record + kValue + 1] = static_cast<std::uint8_t>(value % 256);
}

} // namespace halvard::item
