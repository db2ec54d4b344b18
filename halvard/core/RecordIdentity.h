#pragma once
// What names a stat block or a store's slot across two images, or two versions of one hack: not
// its place, which moves whenever a block or slot is added or removed in front of it, but whose
// it is. A block added to a character goes behind that character's last block, and a slot is
// added to or taken from a store's end, so the blocks of every other character and the slots of
// every other store keep their identity while their offsets (and a block's global number) move.
// The compare matches records by these, and so can anything else that pairs up two images.

#include "EditorState.h"

#include <compare>
#include <optional>
#include <vector>

namespace halvard {

// A stat block by its character and its place among that character's blocks, from 0.
struct StatBlockIdentity {
    unsigned character = 0;
    unsigned block = 0;
    auto operator<=>(const StatBlockIdentity&) const = default;
};

// The identity of each global block from 0 on, in block order, from the stat-block index: entry
// n is block n's. It stops at the first block past the index, which no character owns.
std::vector<StatBlockIdentity> StatBlockIdentities(const EditorState& state);

// A block as two images hold it: its global number in each, nothing in the one without it.
struct MatchedStatBlock {
    StatBlockIdentity identity;
    std::optional<unsigned> a;
    std::optional<unsigned> b;
};

// Every block either image has, matched by identity, character by character and within a
// character block by block.
std::vector<MatchedStatBlock> MatchStatBlocks(const EditorState& a, const EditorState& b);

// A store's slot by its store and its place in the store, from 0.
struct ShopSlotIdentity {
    int store = 0;
    int slot = 0;
    auto operator<=>(const ShopSlotIdentity&) const = default;
};

// A store's slots as two layouts hold them: the slots both have, and how many only one has
// (they are the last ones of the store that has more).
struct MatchedStore {
    int store = 0;
    int common = 0;  // slots 0 to common - 1 are in both
    int onlyInA = 0; // slots common to common + onlyInA - 1 are in A only
    int onlyInB = 0; // likewise in B only
};

// Every store of either layout, in store order.
std::vector<MatchedStore> MatchStoreSlots(const StoreLayout& a, const StoreLayout& b);

// Whether the reserve store's slots that only one layout has are no more than the other stores'
// slots moved: the reserve gives each slot added to another store and takes each one removed,
// so when every store's slots together count the same in both, a change of the reserve's count
// follows from the others' and is no change of its own.
bool ReserveFollowsOthers(const StoreLayout& a, const StoreLayout& b);

} // namespace halvard
