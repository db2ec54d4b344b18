#pragma once
// How many blocks each character has, and spell pairs each block, as a stat-blocks.csv gives
// it. A block is named by its
// character and its place among that character's blocks (RecordIdentity.h); the file's rows give
// its place in the whole area (Block) and its name, the character's hero name and the block's
// number within the character ("Aldric 2").
//
// A file that lists every block says how many each character has: its rows numbered 0, 1, 2 ...
// in order without a gap, each character's rows numbered 1, 2, 3 in their names (a row numbered
// 1 starts the next character), and as many characters as the image has. A character with more
// rows than blocks then gets blocks added behind its last one, as Expand Stat Table adds them,
// and one with fewer rows loses its last blocks, as Remove Slot takes them; after that each row's
// Block is the block it describes. A file with rows left out, or of another number of
// characters, changes no character's blocks: its rows are matched by Block, a row left out
// leaves its block alone, and a row whose name numbers its block otherwise than the image does
// is refused, since it comes from an image whose blocks lie otherwise. Only the file's very last
// row cannot be left out unseen: without it the file may still list every block, one fewer.
//
// A row's Spells cell lists all of its block's pairs, so a block of any row present is given as
// many pairs as the cell lists.

#include "EditorState.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace halvard {

struct ListedBlocks {
    std::vector<int> perCharacter;  // how many blocks each character has by the file
    std::vector<std::size_t> lines; // the line of each character's last row
};

// The blocks the file gives each character; nothing where it does not list every block (or its
// first line does not name the export's columns: the import says why).
std::optional<ListedBlocks> BlocksListed(const QByteArray& file, const EditorState& state);

// The rows of a file that does not list every block whose name numbers the block within its
// character otherwise than the image numbers the block of the row's Block: rows of an image whose
// blocks lie otherwise, which would land on other blocks. One error per such row,
// "stat-blocks.csv:7: Name: reason".
QStringList MisplacedRows(const QByteArray& file, const EditorState& state);

struct Regrouped {
    int added = 0;
    int removed = 0;
    QStringList errors; // "stat-blocks.csv:7: Block: reason"
};

// Adds and removes blocks, character by character, until each has as many as `listed` gives it,
// through AddStatBlock and RemoveStatBlock. Stops at the first move refused, with its reason.
Regrouped GiveListedBlocks(EditorState& state, const ListedBlocks& listed);

// A block takes at most this many spell pairs from a file.
constexpr int kMostListedPairs = 255;

// How many spell pairs a row's Spells cell lists for the block of its Block.
struct ListedPairs {
    unsigned block = 0;
    int pairs = 0;
    std::size_t line = 0;
};

// Every row's pairs, for the blocks the image has; a row whose Block is no block of it is left
// to the import to refuse.
std::vector<ListedPairs> PairsListed(const QByteArray& file, const EditorState& state);

// Adds and removes spell pairs, block by block, until each block has as many as its row lists,
// through AddSpellSlot and RemoveSpellSlot: pairs are added behind the last one (level 0, spell
// 0, the cell then gives their values) and the last ones removed, as the Character Stats window
// adds and removes them. `added` and `removed` count pairs. Stops at the first move refused.
Regrouped GiveListedPairs(EditorState& state, const std::vector<ListedPairs>& listed);

} // namespace halvard
