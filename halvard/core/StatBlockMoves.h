#pragma once
// The four edits that move the stat-block area: a spell slot added to or removed from a block,
// and a whole block added to or removed from a character. Each shifts everything behind the
// change through the trailing tables (start data, class records, the 6-byte table), rewrites the
// pointer table slots of the following characters and the pointers at 0x1EE008, 0x1EE00C and
// (unless tablesRelocated) 0x1EE014, and then resolves the table offsets again.
//
// Every move is all or nothing: it is refused, changing nothing, when it would reach past the end
// of the image; and when the offsets cannot be resolved after the move, the image is put back as
// it was and the state keeps its old offsets. The same holds when the offsets resolve but the
// walk over the character pointer slots (which stops at a rise of more than 150 bytes) would
// find fewer characters than before. Every byte goes through WriteImage.
//
// After a move every block behind the change has a new offset: windows find theirs again with
// statblock::LocateStatBlock from the block number.

#include "EditorState.h"

#include <QString>

namespace halvard {

// What a move did, for the window to show.
struct MoveResult {
    bool moved = false; // the image and the state changed
    // Why nothing changed, for a message box; empty when the move was done or was refused
    // without a word (no such block, no pair to remove, a fourth or no last block).
    QString message;
};

// The spell-list area may grow to 500 bytes beyond its end at 0x1EE7CF unless the tables behind
// it have been relocated.
constexpr std::uint32_t kSpellAreaBaseEnd = 0x1EE7CF;
constexpr std::uint32_t kSpellAreaGrowthLimit = 500;
inline const QString kSpellAreaLimitMessage =
    QStringLiteral("This program limits expanding this section beyond 500 times");

// The tables behind the stat-block area (start data, class records, the 6-byte table) end at
// C+160, C = classTableOffset: every move shifts the bytes from the change through there.
constexpr std::uint32_t kTablesEndBehindClasses = 160;

// A character has 1 to 3 blocks.
constexpr int kMaximumBlocksPerCharacter = 3;

// Adds an empty (level 0, spell 0) pair behind the last pair of global block `block`: the bytes
// from its terminator through E+353 move two bytes higher (E = the area's end byte), and the
// pointers behind move by 2. Refused with kSpellAreaLimitMessage when E lies more than 500 bytes
// beyond 0x1EE7CF (unless tablesRelocated), and with a message when E+355 lies past the image.
MoveResult AddSpellSlot(EditorState& state, unsigned block);

// Removes the last pair of global block `block`, whichever pair a window has selected: the bytes
// from its terminator on move two bytes lower, two at a time up to the pair that starts at or
// below E+353. Refused silently when the block has no pair, with a message when the bytes moved
// reach past the image.
MoveResult RemoveSpellSlot(EditorState& state, unsigned block);

// Gives `character` one more block, 16 zero bytes and the terminator 0xFF, behind its last
// block: the bytes from there through C+160 (C = classTableOffset) move 17 bytes higher, and the
// new block's battle sprite slot gets class 0 and model 0 (its palette stays). Refused silently
// for a character beyond the index or with 3 blocks, with a message when C+177 lies past the
// image.
MoveResult AddStatBlock(EditorState& state, unsigned character);

// Takes `character`'s last block away, spells and all: the bytes behind it through C+160 move
// down by its length, and its battle sprite slot is freed with 0xFF, 0xFF, 0x00. Refused
// silently for a character beyond the index or with a single block.
MoveResult RemoveStatBlock(EditorState& state, unsigned character);

} // namespace halvard
