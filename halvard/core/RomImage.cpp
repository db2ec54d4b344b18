#include "RomImage.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace halvard {

namespace {

// The journal that sees the writes now, if any (the editors run on one thread).
ImageJournal* activeJournal = nullptr;

} // namespace

ImageJournal::ImageJournal(const RomImage& image) : image_(image), previous_(activeJournal) {
    activeJournal = this;
}

ImageJournal::~ImageJournal() {
    activeJournal = previous_;
}

std::vector<ImageEdit> ImageJournal::takeEdits() {
    return std::exchange(edits_, {});
}

bool BytesFit(const RomImage& image, std::uint64_t offset, std::uint64_t length) {
    return offset <= image.size() && image.size() - offset >= length;
}

void WriteImage(RomImage& image, std::size_t offset, std::span<const std::uint8_t> bytes) {
    if (!BytesFit(image, offset, bytes.size()))
        throw std::out_of_range("WriteImage: bytes outside the image");
    const auto at = image.begin() + static_cast<std::ptrdiff_t>(offset);
    if (activeJournal && &activeJournal->image_ == &image &&
        !std::equal(bytes.begin(), bytes.end(), at))
        activeJournal->edits_.push_back({offset,
                                         {at, at + static_cast<std::ptrdiff_t>(bytes.size())},
                                         {bytes.begin(), bytes.end()}});
    std::copy(bytes.begin(), bytes.end(), at);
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
