#include "RomImage.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace halvard {

bool BytesFit(const RomImage& image, std::uint64_t offset, std::uint64_t length) {
    return offset <= image.size() && image.size() - offset >= length;
}

void WriteImage(RomImage& image, std::size_t offset, std::span<const std::uint8_t> bytes) {
    if (!BytesFit(image, offset, bytes.size()))
        throw std::out_of_range("WriteImage: bytes outside the image");
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

void WriteImageByte(RomImage& image, std::size_t offset, std::uint8_t value) {
    WriteImage(image, offset, std::span<const std::uint8_t>(&value, 1));
}

bool PointerFits(const RomImage& image, std::size_t offset) {
    return BytesFit(image, offset, 4);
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
    const std::array<std::uint8_t, 3> bytes{static_cast<std::uint8_t>(value >> 16),
                                            static_cast<std::uint8_t>(value >> 8),
                                            static_cast<std::uint8_t>(value)};
    WriteImage(image, offset + 1, bytes);
}

} // namespace halvard
