#pragma once
// The character stat-block area: blocks of 16 fixed bytes and (level, spell) pairs, each ended
// by 0xFE or 0xFF; the area ends at the 0xFF that follows the last block's terminator. Every
// scan here stops at the end of the image.

#include "EditorState.h"

#include <cstdint>
#include <optional>

namespace halvard {

// The block scan: from `start`, walks byte by byte until `blockEnds` terminators have been
// passed, or until the byte at the position is 0xFF when `untilEndByte` is set.
struct BlockScan {
    std::uint32_t position = 0; // the first byte of the next block, or the end byte
    unsigned blockEnds = 0;     // terminators passed
    bool reachedImageEnd = false;
};
BlockScan ScanStatBlocks(const RomImage& image, std::uint32_t start, unsigned blockEnds,
                         bool untilEndByte);

// Counts the blocks from statBlockPointers[0] up to the end byte and, before returning, runs
// IndexCharacterBlocks. The count is kept in 8 bits. Stores nothing in statBlockCount itself.
// Returns 0 when statBlockPointers is empty.
std::uint8_t CountStatBlocks(EditorState& state);
// The same from `area`, a scan already made from statBlockPointers[0] up to the end byte, so
// that the open, which scans the area to find its end byte, does not scan it again.
std::uint8_t CountStatBlocks(EditorState& state, const BlockScan& area);

// Rebuilds characterFirstBlocks and characterBlockEnds from statBlockPointers and the image.
void IndexCharacterBlocks(EditorState& state);

// The character that owns global block n: the first c with characterBlockEnds[c-1] <= n <
// characterBlockEnds[c] (from 0 for c = 0). Nothing when no character does.
std::optional<unsigned> CharacterOfBlock(const EditorState& state, unsigned n);

// Number of blocks of character k: characterBlockEnds[k] - characterBlockEnds[k-1] (or
// characterBlockEnds[0] for k = 0); 0 for a character beyond the index.
int CharacterBlockCount(const EditorState& state, unsigned k);

// Offset of global block n (0 for the first block of character 0). Returns image.size() when
// the image ends before block n is reached.
std::uint32_t FindStatBlock(const EditorState& state, unsigned n);

// Offset E of the end byte behind the last of statBlockCount blocks (image.size() when the
// image ends first).
std::uint32_t FindStatAreaEnd(const EditorState& state);

// Offset of the battle sprite slot of block n: slot 0, then only the used slots (first byte not
// 0xFF) of the character part of the battle sprite table.
std::uint32_t FindCharacterSpriteRecord(const EditorState& state, unsigned n);

} // namespace halvard
