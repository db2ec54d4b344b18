/*
 * Reads three level bytes with base 0, because their fields hold absolute image offsets.
 */
#include "LevelCaps.h"

namespace halvard::levels {

LevelCaps ReadLevelCaps(const RomImage& image) {
    return {ReadField(image, 0, kMaxLevel), ReadField(image, 0, kMaxLevelPromoted),
            ReadField(image, 0, kPromotionLevel)};
}

} // namespace halvard::levels
