#include "StatBlocks.h"

#include <algorithm>

namespace halvard {

namespace {

bool IsTerminator(std::uint8_t byte) {
    return byte >= 0xFE;
}

std::uint32_t ImageEnd(const RomImage& image) {
    return static_cast<std::uint32_t>(image.size());
}

std::uint32_t FirstBlock(const EditorState& state) {
    return state.statBlockPointers.empty() ? 0 : state.statBlockPointers.front();
}

} // namespace

BlockScan ScanStatBlocks(const RomImage& image, std::uint32_t start, unsigned blockEnds,
                         bool untilEndByte) {
    BlockScan scan;
    std::uint32_t p = start;
    while (true) {
        if (p >= image.size()) {
            scan.reachedImageEnd = true;
            break;
        }
        if (untilEndByte ? image[p] == 0xFF : scan.blockEnds >= blockEnds)
            break;
        // One step looks at the next byte: a terminator there ends the block, and the scan
        // jumps over it to the first byte of the next block (or the end byte).
        if (std::size_t{p} + 1 >= image.size()) {
            scan.reachedImageEnd = true;
            break;
        }
        if (IsTerminator(image[p + 1])) {
            p += 2;
            ++scan.blockEnds;
        } else {
            p += 1;
        }
    }
    scan.position = scan.reachedImageEnd ? ImageEnd(image) : p;
    return scan;
}

std::uint8_t CountStatBlocks(EditorState& state) {
    unsigned count = 0;
    if (!state.statBlockPointers.empty())
        count = ScanStatBlocks(state.image, FirstBlock(state), 0, true).blockEnds;
    IndexCharacterBlocks(state);
    return static_cast<std::uint8_t>(count);
}

void IndexCharacterBlocks(EditorState& state) {
    const RomImage& image = state.image;
    const std::vector<std::uint32_t>& pointers = state.statBlockPointers;
    std::vector<std::uint32_t>& first = state.characterFirstBlocks;
    std::vector<std::uint8_t>& ends = state.characterBlockEnds;

    // A character starts wherever the pointer table rises; equal slots share their blocks.
    first.clear();
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        if (i == 0 || pointers[i] > pointers[i - 1])
            first.push_back(pointers[i]);
    }
    ends.assign(first.size(), 0);
    if (first.empty())
        return;

    // Every character but the last: count the terminators from its first block through the
    // next character's first byte.
    for (std::size_t c = 0; c + 1 < first.size(); ++c) {
        unsigned terminators = 0;
        const std::uint32_t last = std::min<std::uint32_t>(first[c + 1], ImageEnd(image) - 1);
        for (std::uint32_t p = first[c]; p <= last && p < image.size(); ++p) {
            if (IsTerminator(image[p]))
                ++terminators;
        }
        ends[c] = static_cast<std::uint8_t>(ends[c] + terminators);
        ends[c + 1] = ends[c];
    }

    // The last character runs to the terminator that the end byte follows.
    std::uint8_t& lastEnd = ends.back();
    for (std::size_t p = first.back(); p + 1 < image.size(); ++p) {
        if (!IsTerminator(image[p]))
            continue;
        ++lastEnd;
        if (image[p + 1] == 0xFF)
            break;
    }
}

std::optional<unsigned> CharacterOfBlock(const EditorState& state, unsigned n) {
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    for (std::size_t c = 0; c < ends.size(); ++c) {
        const unsigned first = c == 0 ? 0 : ends[c - 1];
        if (first <= n && n < ends[c])
            return static_cast<unsigned>(c);
    }
    return std::nullopt;
}

int CharacterBlockCount(const EditorState& state, unsigned k) {
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    if (k >= ends.size())
        return 0;
    return k == 0 ? ends[0] : ends[k] - ends[k - 1];
}

std::uint32_t FindStatBlock(const EditorState& state, unsigned n) {
    return ScanStatBlocks(state.image, FirstBlock(state), n, false).position;
}

std::uint32_t FindStatAreaEnd(const EditorState& state) {
    return ScanStatBlocks(state.image, FirstBlock(state), state.statBlockCount, false).position;
}

std::uint32_t FindCharacterSpriteRecord(const EditorState& state, unsigned n) {
    std::uint32_t r = state.battleSpriteTableOffset;
    for (unsigned i = 0; i < n;) {
        if (std::size_t{r} + 3 >= state.image.size())
            return ImageEnd(state.image);
        if (state.image[r + 3] != 0xFF)
            ++i;
        r += 3;
    }
    return r;
}

} // namespace halvard
