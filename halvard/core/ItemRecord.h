#pragma once
// The 16-byte item record and its equip flags.
//
//   +0..+3  equip flags, one per class     +8   type code
//   +4      maximum range                  +9   spell code
//   +5      minimum range                  +10  attribute 1 kind   +11 attribute 1 amount
//   +6, +7  value in gold, big-endian      +12  attribute 2 kind   +13 attribute 2 amount
//   +14, +15 not edited

#include "DataFiles.h"
#include "EditorState.h"
#include "RecordFields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvard::item {

constexpr std::uint32_t kRecordSize = rom::kItemRecordSize;

constexpr std::uint32_t kEquipFlags = 0; // four bytes
constexpr ByteField kMaxRange{4};
constexpr ByteField kMinRange{5};
constexpr WordField kValue{6};
constexpr ByteField kType{8};
constexpr ByteField kSpell{9};
constexpr ByteField kAttributeCode1{10};
constexpr ByteField kAttribute1{11};
constexpr ByteField kAttributeCode2{12};
constexpr ByteField kAttribute2{13};

constexpr int kClassCount = 32;
// The highest range the game takes.
constexpr int kMaxRangeValue = 3;

using EquipBytes = std::array<std::uint8_t, 4>;
using EquipClasses = std::array<bool, kClassCount>;

// Every field of one record.
struct ItemRecord {
    EquipBytes equipFlags{};
    std::uint8_t maxRange = 0;
    std::uint8_t minRange = 0;
    std::uint16_t value = 0;
    std::uint8_t type = 0;
    std::uint8_t spell = 0;
    std::uint8_t attributeCode1 = 0;
    std::uint8_t attribute1 = 0;
    std::uint8_t attributeCode2 = 0;
    std::uint8_t attribute2 = 0;
};

// Where item `index`'s record starts (entry `index` of itemOffsets); nothing for an index
// without an entry.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int index);

// The record at `record`; nothing when it does not lie wholly inside the image.
std::optional<ItemRecord> ReadItemRecord(const RomImage& image, std::uint32_t record);

// Which classes may equip the item. Class k's flag is the bit value flags[k].bit in byte
// flags[k].bytePosition - 1; the bytes are read from class 31 down, each ticked class's value
// taken off a copy of its byte, as the game's tables were laid out.
EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags);

// The four bytes for the ticked classes: each ticked class's bit value added to its byte.
EquipBytes EncodeEquipFlags(const EquipClasses& classes, const std::vector<EquipFlag>& flags);

// The record's four equip bytes, and their writer. Both throw std::out_of_range when the bytes do
// not lie inside the image; the writer then writes nothing.
EquipBytes ReadEquipBytes(const RomImage& image, std::uint32_t record);
void WriteEquipBytes(RomImage& image, std::uint32_t record, const EquipBytes& bytes);

} // namespace halvard::item
