#include "PointerRepair.h"

#include <algorithm>
#include <array>
#include <optional>

namespace halvard {

namespace {

// Record numbers (from 1) that start a character, up to record 48; from 49 on every record does.
constexpr std::array<unsigned, 18> kCharacterStarts = {3,  6,  9,  12, 15, 17, 19, 21, 23,
                                                       25, 27, 28, 31, 34, 37, 40, 43, 46};
constexpr unsigned kLastListedRecord = 48;

bool StartsCharacter(unsigned record) {
    return std::find(kCharacterStarts.begin(), kCharacterStarts.end(), record) !=
           kCharacterStarts.end();
}

// The offset right after the record at p: past its first 0xFE or 0xFF byte.
std::optional<std::uint32_t> SkipRecord(const RomImage& image, std::uint32_t p) {
    for (std::size_t q = p; q < image.size(); ++q) {
        if (image[q] >= 0xFE)
            return static_cast<std::uint32_t>(q + 1);
    }
    return std::nullopt;
}

} // namespace

bool FixPointers(RomImage& image) {
    if (image.size() < rom::kMinimumImageSize)
        return false;

    // Collect every value first, so that a failure changes nothing.
    std::array<std::uint32_t, 30> slots{};
    std::uint32_t p = rom::kFirstStatBlock;
    unsigned record = 1;
    for (std::size_t i = 0; i < 29; ++i) {
        while (!StartsCharacter(record) && record <= kLastListedRecord) {
            const auto next = SkipRecord(image, p);
            if (!next)
                return false;
            p = *next;
            ++record;
        }
        slots[i + 1] = p;
        const auto next = SkipRecord(image, p);
        if (!next)
            return false;
        p = *next;
        ++record;
    }
    if (std::uint64_t{p} + 348 > kRomPointerMax)
        return false;

    for (std::size_t i = 1; i < slots.size(); ++i)
        WriteRomPointer(image, rom::kStatBlockPointerTable + 4 * static_cast<std::uint32_t>(i),
                        slots[i]);
    WriteRomPointer(image, rom::kStartDataPointer, p + 1);
    WriteRomPointer(image, rom::kClassTablePointer, p + 193);
    WriteRomPointer(image, rom::kTrailingTablePointer, p + 348);
    return true;
}

} // namespace halvard
