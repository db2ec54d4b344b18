#pragma once
// The level caps: three single bytes of the game's code at fixed offsets, which their field table
// (FieldTables.h) reads and writes.

#include "RecordFields.h"

#include <cstdint>

namespace halvard::levels {

constexpr ByteField kMaxLevel{0x949B};
constexpr ByteField kMaxLevelPromoted{0x94A3};
// The promotion level is kept in two places, always written together.
constexpr TwinByteField kPromotionLevel{0x20DB7, 0x210B9};

} // namespace halvard::levels
