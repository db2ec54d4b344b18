#pragma once
// The level caps: three single bytes of the game's code at fixed offsets.

#include "RecordFields.h"

#include <cstdint>

namespace halvard::levels {

constexpr ByteField kMaxLevel{0x949B};
constexpr ByteField kMaxLevelPromoted{0x94A3};
// The promotion level is kept in two places, always written together.
constexpr TwinByteField kPromotionLevel{0x20DB7, 0x210B9};

struct LevelCaps {
    std::uint8_t maxLevel = 0;
    std::uint8_t maxLevelPromoted = 0;
    std::uint8_t promotionLevel = 0; // as read from its first place
};

// Reads the three caps; throws std::out_of_range for an image too short to hold them (an image
// that passed the open always holds them).
LevelCaps ReadLevelCaps(const RomImage& image);

} // namespace halvard::levels
