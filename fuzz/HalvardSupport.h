// What the HalvardEdit targets share: the fixture image opened once, an image made from the
// input as edits of it, and the comparison of two editor states.
#pragma once

#include "FixtureImage.h"
#include "FuzzSupport.h"
#include "core/OpenSave.h"

#include <algorithm>
#include <span>

namespace fuzz {

// The path every fuzzed image is opened under; nothing is read from or written to it.
inline const QString kFuzzImagePath = QStringLiteral("fuzz.bin");

// The consistent fixture image, opened as a user would have it before the next open.
inline halvard::EditorState& OpenedFixture() {
    static halvard::EditorState state = [] {
        halvard::EditorState fresh = halvard::fixture::MakeState();
        auto opened = halvard::StateForRawImage(fresh, fresh.image, QStringLiteral("fixture.bin"));
        Require(opened.has_value(), "the fixture image does not open");
        return std::move(*opened);
    }();
    return state;
}

// An image made from the input, and the bytes the input has left after it.
//
// Byte 0: bit 7 asks for another image length, given by bytes 1 and 2 (big-endian) in steps of
// 64 bytes (up to 4 MiB): the fixture is cut there or padded with zeros. The low three bits are
// the number of edits that follow, each a 3-byte offset, a count n and n bytes written there (as
// far as the image reaches).
struct ImageRecipe {
    halvard::RomImage image;
    std::span<const std::uint8_t> rest;
    bool edited = false; // the image is not the fixture as it is
};

inline ImageRecipe MakeImage(std::span<const std::uint8_t> input) {
    ImageRecipe recipe{OpenedFixture().image, input};
    if (input.empty())
        return recipe;
    const std::uint8_t head = input[0];
    std::size_t at = 1;
    if ((head & 0x80) && input.size() >= 3) {
        recipe.image.resize(std::size_t(input[1] << 8 | input[2]) * 64);
        recipe.edited = true;
        at = 3;
    }
    for (int edit = 0; edit < (head & 7) && at + 4 <= input.size(); ++edit) {
        const std::size_t offset = input[at] << 16 | input[at + 1] << 8 | input[at + 2];
        const std::size_t count = std::min<std::size_t>(input[at + 3], input.size() - at - 4);
        at += 4;
        for (std::size_t i = 0; i < count && offset + i < recipe.image.size(); ++i)
            recipe.image[offset + i] = input[at + i];
        recipe.edited = recipe.edited || count > 0;
        at += count;
    }
    recipe.rest = input.subspan(at);
    return recipe;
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

// Marks the bytes that writing an unedited name table back may change: its separator (always
// written as 0xFF) and the three bytes of each pointer the layout rewrites.
inline void MarkRewrittenBytes(const halvard::NameTable& table, std::uint32_t offset,
                               const halvard::NameTableLayout& layout,
                               std::vector<bool>& mayChange) {
    std::size_t at = offset;
    for (int i = 0; i < layout.entryCount && i < table.names.size(); ++i) {
        at += 1 + static_cast<std::size_t>(table.names[i].size());
        if (i == layout.separatorAfter && at < mayChange.size())
            mayChange[at++] = true;
    }
    for (const auto& pointer : layout.pointers) {
        for (std::size_t b = 1; b <= 3 && pointer.pointerOffset + b < mayChange.size(); ++b)
            mayChange[pointer.pointerOffset + b] = true;
    }
}

inline bool SameExceptMarked(const halvard::RomImage& before, const halvard::RomImage& after,
                             const std::vector<bool>& mayChange) {
    if (before.size() != after.size())
        return false;
    // Jumps from difference to difference: the images are megabytes and differ in a few bytes.
    auto difference = std::mismatch(before.begin(), before.end(), after.begin());
    while (difference.first != before.end()) {
        if (!mayChange[static_cast<std::size_t>(difference.first - before.begin())])
            return false;
        difference = std::mismatch(difference.first + 1, before.end(), difference.second + 1);
    }
    return true;
}

} // namespace fuzz
