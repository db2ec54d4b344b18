#include "StatBlocks.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace halvard {

namespace {

std::uint32_t ImageEnd(const RomImage& image) {
    return static_cast<std::uint32_t>(image.size());
}

std::uint32_t FirstBlock(const EditorState& state) {
    return state.statBlockPointers.empty() ? 0 : state.statBlockPointers.front();
}

// The first byte of `value` at or after `from`, or the image's size. memchr looks at many bytes
// a step, which matters where a broken area sends a scan across the whole image.
std::size_t Find(const RomImage& image, std::uint8_t value, std::size_t from) {
    if (from >= image.size())
        return image.size();
    const void* found = std::memchr(image.data() + from, value, image.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - image.data())
                 : image.size();
}

// The terminators of an image in order. Each of the two terminator values is looked for again
// only once a scan has passed the last one found, or has gone back before where it looked.
class Terminators {
public:
    explicit Terminators(const RomImage& image) : image(image) {}

    // The first terminator at or after `from`, or the image's size.
    std::size_t next(std::size_t from) {
        const bool again = from < lookedFrom;
        if (again || nextOwnList < from)
            nextOwnList = Find(image, 0xFF, from);
        if (again || nextBaseClassList < from)
            nextBaseClassList = Find(image, 0xFE, from);
        lookedFrom = from;
        return std::min(nextOwnList, nextBaseClassList);
    }

    // How many terminators lie from `first` through `last`.
    unsigned count(std::size_t first, std::size_t last) {
        unsigned terminators = 0;
        for (std::size_t p = next(first); p <= last && p < image.size(); p = next(p + 1))
            ++terminators;
        return terminators;
    }

private:
    const RomImage& image;
    // Nothing has been looked for yet: the first call looks for both values.
    std::size_t lookedFrom = std::numeric_limits<std::size_t>::max();
    std::size_t nextOwnList = 0;
    std::size_t nextBaseClassList = 0;
};

} // namespace

BlockScan ScanStatBlocks(const RomImage& image, std::uint32_t start, unsigned blockEnds,
                         bool untilEndByte) {
    BlockScan scan;
    Terminators terminators(image);
    std::size_t p = start;
    while (true) {
        if (p >= image.size()) {
            scan.reachedImageEnd = true;
            break;
        }
        if (untilEndByte ? image[p] == 0xFF : scan.blockEnds >= blockEnds)
            break;
        // The block runs on byte by byte until the byte after one is a terminator; the scan
        // jumps over that terminator to the first byte of the next block (or the end byte). The
        // bytes passed on the way are no terminators, so none of them is the end byte either.
        const std::size_t terminator = terminators.next(p + 1);
        if (terminator >= image.size()) {
            scan.reachedImageEnd = true;
            break;
        }
        p = terminator + 1;
        ++scan.blockEnds;
    }
    scan.position = scan.reachedImageEnd ? ImageEnd(image) : static_cast<std::uint32_t>(p);
    return scan;
}

std::uint8_t CountStatBlocks(EditorState& state) {
    BlockScan area;
    if (!state.statBlockPointers.empty())
        area = ScanStatBlocks(state.image, FirstBlock(state), 0, true);
    return CountStatBlocks(state, area);
}

std::uint8_t CountStatBlocks(EditorState& state, const BlockScan& area) {
    IndexCharacterBlocks(state);
    return static_cast<std::uint8_t>(area.blockEnds);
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
    Terminators terminators(image);
    for (std::size_t c = 0; c + 1 < first.size(); ++c) {
        const std::uint32_t last = std::min<std::uint32_t>(first[c + 1], ImageEnd(image) - 1);
        ends[c] = static_cast<std::uint8_t>(ends[c] + terminators.count(first[c], last));
        ends[c + 1] = ends[c];
    }

    // The last character runs to the terminator that the end byte follows.
    std::uint8_t& lastEnd = ends.back();
    for (std::size_t p = terminators.next(first.back()); p + 1 < image.size();
         p = terminators.next(p + 1)) {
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
