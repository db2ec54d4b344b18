#include "RomImage.h"

#include <stdexcept>

namespace halvard {

bool PointerFits(const RomImage& image, std::size_t offset) {
    return offset < image.size() && image.size() - offset >= 4;
}

std::uint32_t ReadRomPointer(const RomImage& image, std::size_t offset) {
    if (!PointerFits(image, offset))
        throw std::out_of_range("ReadRomPointer: pointer outside the image");
    return std::uint32_t{image[offset + 1]} << 16 | std::uint32_t{image[offset + 2]} << 8 |
           std::uint32_t{image[offset + 3]};
}

void WriteRomPointer(RomImage& image, std::size_t offset, std::uint32_t value) {
    if (!PointerFits(image, offset))
        throw std::out_of_range("WriteRomPointer: pointer outside the image");
    if (value > kRomPointerMax)
        throw std::invalid_argument("WriteRomPointer: value does not fit 24 bits");
    image[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    image[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    image[offset + 3] = static_cast<std::uint8_t>(value);
}

} // namespace halvard
