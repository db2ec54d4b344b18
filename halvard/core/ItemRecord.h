#pragma once
// The 16-byte item record and its equip flags: where the bytes the editors change lie (its last
// two bytes are left as they are). Its field table (FieldTables.h) is declared from these.

#include "DataFiles.h"
#include "EditorState.h"
#include "RecordFields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvard::item {

constexpr std::uint32_t kRecordSize = rom::kItemRecordSize;

constexpr std::uint32_t kEquipFlags = 0; // four bytes, one bit per class
constexpr ByteField kMaxRange{4};
constexpr ByteField kMinRange{5};
constexpr WordField kValue{6}; // in gold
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

// Where item `index`'s record starts (entry `index` of itemOffsets); nothing for an index
// without an entry.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int index);

// Which classes may equip the item. Class k's flag is the bit value flags[k].bit in byte
// flags[k].bytePosition - 1; the bytes are read from class 31 down, each ticked class's value
// taken off a copy of its byte, as the game's tables were laid out.
EquipClasses DecodeEquipFlags(const EquipBytes& bytes, const std::vector<EquipFlag>& flags);

// The four bytes for the ticked classes: each ticked class's bit value added to its byte.
EquipBytes EncodeEquipFlags(const EquipClasses& classes, const std::vector<EquipFlag>& flags);

} // namespace halvard::item
