/*
 * Walks the stores as a chain, since each count byte decides where the next store begins, and
 * fills a local layout that replaces the caller's only once every store has fitted.
 */
#include "StoreLayout.h"

namespace halvard {

bool ReadStoreLayout(const RomImage& image, std::uint32_t tableOffset, StoreLayout& layout) {
    StoreLayout read;
    std::size_t offset = tableOffset;
    for (int k = 0; k < kStoreCount; ++k) {
        if (offset >= image.size())
            return false;
        const std::uint8_t slotCount = image[offset];
        // The count byte takes one of the remaining bytes itself, so a count of 5 needs at least
        // 6.
        if (image.size() - offset <= slotCount)
            return false;
        read.offsets.push_back(static_cast<std::uint32_t>(offset));
        read.slotCounts.push_back(slotCount);
        offset += std::size_t{slotCount} + 1;
    }
    layout = std::move(read);
    return true;
}

} // namespace halvard
