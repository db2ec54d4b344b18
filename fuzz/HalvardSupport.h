// What the HalvardEdit targets share: the fixture image opened once, an image made from the
// input as edits of it, and the comparison of two editor states.
#pragma once

#include "FixtureImage.h"
#include "FuzzSupport.h"
#include "core/OpenSave.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace fuzz {

// The path every fuzzed image is opened under; nothing is read from or written to it.
inline const QString kFuzzImagePath = QStringLiteral("fuzz.bin");

// The consistent fixture image, opened as a user would have it before the next open.
inline halvard::EditorState& OpenedFixture() {
    static halvard::EditorState state = [] {
        halvard::EditorState fresh = halvard::fixture::MakeState();
        auto opened =
            halvard::StateForRawImage(fresh, fresh.image, QStringLiteral("fixture.bin"), {});
        Require(opened.has_value(), "the fixture image does not open");
        return std::move(*opened);
    }();
    return state;
}

// Copies an image with memcpy into `to`'s buffer: the sanitizer's memmove, which a vector copy
// calls, goes byte by byte and would cost more than the open.
inline void CopyImage(const halvard::RomImage& from, halvard::RomImage& to) {
    to.resize(from.size());
    if (!from.empty())
        std::memcpy(to.data(), from.data(), from.size());
}

// An image made from the input, and the bytes the input has left after it.
//
// Byte 0: bit 7 asks for another image length, given by bytes 1 and 2 (big-endian) in steps of
// 64 bytes (up to 4 MiB): the fixture is cut there or padded with zeros. The low three bits are
// the number of edits that follow, each a 3-byte offset, a count n and n bytes written there (as
// far as the image reaches).
struct ImageRecipe {
    const halvard::RomImage& image;
    std::span<const std::uint8_t> rest;
    bool edited = false; // the image is not the fixture as it is
};

// The image lives in one buffer for every input: a new 2 MiB buffer per input costs more than
// the open itself under the sanitizers (fresh pages each time). Only the bytes the last input
// edited are put back from the fixture, unless it changed the length.
inline ImageRecipe MakeImage(std::span<const std::uint8_t> input) {
    static halvard::RomImage image;
    static std::vector<std::pair<std::size_t, std::size_t>> lastEdits; // offset, count
    const halvard::RomImage& fixture = OpenedFixture().image;
    if (image.size() != fixture.size()) {
        CopyImage(fixture, image);
    } else {
        for (const auto& [offset, count] : lastEdits)
            std::copy_n(fixture.begin() + offset, count, image.begin() + offset);
    }
    lastEdits.clear();
    ImageRecipe recipe{image, input};
    if (input.empty())
        return recipe;
    const std::uint8_t head = input[0];
    std::size_t at = 1;
    if ((head & 0x80) && input.size() >= 3) {
        image.resize(std::size_t(input[1] << 8 | input[2]) * 64);
        recipe.edited = true;
        at = 3;
    }
    for (int edit = 0; edit < (head & 7) && at + 4 <= input.size(); ++edit) {
        const std::size_t offset = input[at] << 16 | input[at + 1] << 8 | input[at + 2];
        const std::size_t count = std::min<std::size_t>(input[at + 3], input.size() - at - 4);
        at += 4;
        const std::size_t inImage =
            offset < image.size() ? std::min(count, image.size() - offset) : 0;
        std::copy_n(input.begin() + at, inImage, image.begin() + offset);
        lastEdits.emplace_back(offset, inImage);
        recipe.edited = recipe.edited || count > 0;
        at += count;
    }
    recipe.rest = input.subspan(at);
    return recipe;
}

// Makes `to` a copy of `from`, its image copied into `to`'s own buffer by CopyImage.
inline void CopyState(halvard::EditorState& from, halvard::EditorState& to) {
    halvard::RomImage image = std::move(from.image);
    halvard::RomImage buffer = std::move(to.image);
    to = from;
    from.image = std::move(image);
    to.image = std::move(buffer);
    CopyImage(from.image, to.image);
}

// The image buffer an open takes over. The open takes its image by value; the buffer goes back
// here once the input is done with (GiveBack), so that no input pays for fresh 2 MiB.
inline halvard::RomImage& SpareImage() {
    static halvard::RomImage spare;
    return spare;
}

// Opens `image` as StateForRawImage does, in the spare buffer.
inline std::optional<halvard::EditorState> OpenImage(halvard::EditorState& state,
                                                     const halvard::RomImage& image) {
    halvard::RomImage copy = std::move(SpareImage());
    CopyImage(image, copy);
    return halvard::StateForRawImage(state, std::move(copy), kFuzzImagePath, {});
}

// Keeps an opened image's buffer for the next input.
inline void GiveBack(halvard::RomImage& image) {
    SpareImage() = std::move(image);
}

inline bool SameOffsets(const halvard::EditorState& a, const halvard::EditorState& b) {
    return a.itemTableOffset == b.itemTableOffset && a.itemOffsets == b.itemOffsets &&
           a.monsterTableOffset == b.monsterTableOffset &&
           a.classTableOffset == b.classTableOffset &&
           a.battleSpriteTableOffset == b.battleSpriteTableOffset &&
           a.spellTableOffset == b.spellTableOffset &&
           a.itemClassNamesOffset == b.itemClassNamesOffset &&
           a.spellHeroMonsterNamesOffset == b.spellHeroMonsterNamesOffset &&
           a.statBlockPointers == b.statBlockPointers && a.startDataOffset == b.startDataOffset &&
           a.tablesRelocated == b.tablesRelocated && a.statBlockCount == b.statBlockCount &&
           a.characterFirstBlocks == b.characterFirstBlocks &&
           a.characterBlockEnds == b.characterBlockEnds;
}

// Everything an open or an edit may change.
inline bool SameState(const halvard::EditorState& a, const halvard::EditorState& b) {
    return a.romPath == b.romPath && a.image == b.image && a.unconvertedSmd == b.unconvertedSmd &&
           SameOffsets(a, b) && a.stores.offsets == b.stores.offsets &&
           a.stores.slotCounts == b.stores.slotCounts &&
           a.itemClassNames.names == b.itemClassNames.names &&
           a.spellHeroMonsterNames.names == b.spellHeroMonsterNames.names &&
           a.lists.itemNames == b.lists.itemNames && a.lists.classNames == b.lists.classNames &&
           a.lists.heroNames == b.lists.heroNames && a.lists.monsterNames == b.lists.monsterNames;
}

// Adds the offsets that writing an unedited name table back may change: its separator (always
// written as 0xFF) and the three bytes of each pointer the layout rewrites.
inline void AddRewrittenBytes(const halvard::NameTable& table, std::uint32_t offset,
                              const halvard::NameTableLayout& layout,
                              std::vector<std::size_t>& mayChange) {
    std::size_t at = offset;
    for (int i = 0; i < layout.entryCount && i < table.names.size(); ++i) {
        at += 1 + static_cast<std::size_t>(table.names[i].size());
        if (i == layout.separatorAfter)
            mayChange.push_back(at++);
    }
    for (const auto& pointer : layout.pointers) {
        for (std::size_t b = 1; b <= 3; ++b)
            mayChange.push_back(pointer.pointerOffset + b);
    }
}

// True when the images differ at most at the offsets of `mayChange`. The images are megabytes
// and the offsets few: `after` takes `before`'s bytes there for one whole comparison and gets its
// own back, so that no image is copied (copies and byte loops are slow under the sanitizers).
inline bool SameExceptAt(const halvard::RomImage& before, halvard::RomImage& after,
                         const std::vector<std::size_t>& mayChange) {
    if (before.size() != after.size())
        return false;
    std::vector<std::uint8_t> own;
    for (const std::size_t offset : mayChange) {
        own.push_back(offset < after.size() ? after[offset] : 0);
        if (offset < after.size())
            after[offset] = before[offset];
    }
    const bool same = after == before;
    for (std::size_t i = mayChange.size(); i-- > 0;) {
        if (mayChange[i] < after.size())
            after[mayChange[i]] = own[i];
    }
    return same;
}

} // namespace fuzz
