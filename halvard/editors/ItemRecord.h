#pragma once
// The 16-byte item record and its equip flags.
//
//   +0..+3  equip flags, one per class     +8   type code
//   +4      maximum range                  +9   spell code
//   +5      minimum range                  +10  attribute 1 kind   +11 attribute 1 amount
//   +6, +7  value in gold, big-endian      +12  attribute 2 kind   +13 attribute 2 amount

#include "core/DataFiles.h"
#include "core/RomImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace halvard::item {

constexpr std::uint32_t kEquipFlags = 0;
constexpr std::uint32_t kMaxRange = 4;
constexpr std::uint32_t kMinRange = 5;
constexpr std::uint32_t kValue = 6;
constexpr std::uint32_t kType = 8;
constexpr std::uint32_t kSpell = 9;
constexpr std::uint32_t kAttributeCode1 = 10;
constexpr std::uint32_t kAttribute1 = 11;
constexpr std::uint32_t kAttributeCode2 = 12;
constexpr std::uint32_t kAttribute2 = 13;

constexpr int kClassCount = 32;
// The highest range the game takes.
constexpr int kMaxRangeValue = 3;

using EquipBytes = std::array<std::uint8_t, 4>;
using EquipClasses = std::array<bool, kClassCount>;

// Which classes may equip the item. Class k's flag is the bit value flags[k].bit in byte
// flags[k].bytePosition - 1; the bytes are read from class 31 down, each ticked class's value
// taken off a copy of its byte, as the game's tables were laid out.
EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags);

// The four bytes for the ticked classes: each ticked class's bit value added to its byte.
EquipBytes EncodeEquipFlags(const EquipClasses& classes, const std::vector<EquipFlag>& flags);

// Whether a whole record lies inside the image.
bool RecordFits(const RomImage& image, std::uint32_t record);

EquipBytes ReadEquipBytes(const RomImage& image, std::uint32_t record);
void WriteEquipBytes(RomImage& image, std::uint32_t record, const EquipBytes& bytes);

int ReadValue(const RomImage& image, std::uint32_t record);
void WriteValue(RomImage& image, std::uint32_t record, int value);

} // namespace halvard::item
