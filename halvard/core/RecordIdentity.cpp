/*
 * Pairs up the stat blocks and store slots of two images by whose they are, working from the
 * counts and ends in the states, not from image bytes. StatBlockIdentities turns global block
 * numbers into character and place, and MatchStatBlocks merges two such lists. MatchStoreSlots
 * splits each store into shared slots and a tail that one side has alone, and ReserveFollowsOthers
 * compares the totals.
 */
#include "RecordIdentity.h"

#include "Shops.h"

#include <algorithm>
#include <numeric>

namespace halvard {

std::vector<StatBlockIdentity> StatBlockIdentities(const EditorState& state) {
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    std::vector<StatBlockIdentity> identities;
    identities.reserve(state.statBlockCount);
    unsigned character = 0;
    unsigned first = 0; // the character's first block
    for (unsigned n = 0; n < state.statBlockCount; ++n) {
        // Each end is the global number just past a character's last block. With ends 2, 2, 5,
        // block 2 passes two ends and becomes block 0 of character 2; character 1, which has no
        // blocks, is skipped.
        while (character < ends.size() && ends[character] <= n)
            first = ends[character++];
        if (character == ends.size())
            break; // the blocks past the index belong to no character
        identities.push_back({character, n - first});
    }
    return identities;
}

std::vector<MatchedStatBlock> MatchStatBlocks(const EditorState& a, const EditorState& b) {
    const std::vector<StatBlockIdentity> inA = StatBlockIdentities(a);
    const std::vector<StatBlockIdentity> inB = StatBlockIdentities(b);
    // Both lists run in identity order, so one merge walk pairs them.
    std::vector<MatchedStatBlock> matched;
    matched.reserve(std::max(inA.size(), inB.size()));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < inA.size() || j < inB.size()) {
        // Equal identities set both flags, otherwise the smaller one goes alone, so every round
        // advances at least one list. If A has (0,0), (0,1), (1,0) and B has (0,0), (1,0), then
        // (0,1) is A's alone and (1,0) pairs A's block 2 with B's block 1.
        const bool takeA = j == inB.size() || (i < inA.size() && inA[i] <= inB[j]);
        const bool takeB = i == inA.size() || (j < inB.size() && inB[j] <= inA[i]);
        MatchedStatBlock block{takeA ? inA[i] : inB[j], std::nullopt, std::nullopt};
        if (takeA)
            block.a = static_cast<unsigned>(i++);
        if (takeB)
            block.b = static_cast<unsigned>(j++);
        matched.push_back(block);
    }
    return matched;
}

namespace {

int SlotCount(const StoreLayout& layout, int store) {
    const auto k = static_cast<std::size_t>(store);
    return k < layout.slotCounts.size() ? layout.slotCounts[k] : 0;
}

int StoresOf(const StoreLayout& layout) {
    // A store counts only when it has both a slot count and an offset.
    return static_cast<int>(std::min(layout.slotCounts.size(), layout.offsets.size()));
}

int AllSlots(const StoreLayout& layout) {
    return std::accumulate(layout.slotCounts.begin(), layout.slotCounts.end(), 0);
}

} // namespace

std::vector<MatchedStore> MatchStoreSlots(const StoreLayout& a, const StoreLayout& b) {
    std::vector<MatchedStore> stores;
    const int count = std::max(StoresOf(a), StoresOf(b));
    for (int s = 0; s < count; ++s) {
        const int inA = s < StoresOf(a) ? SlotCount(a, s) : 0;
        const int inB = s < StoresOf(b) ? SlotCount(b, s) : 0;
        // Slots differ only at the end: 6 in A and 4 in B give 4 common, 2 only in A and 0 only in
        // B. A store one layout lacks counts 0 slots there.
        const int common = std::min(inA, inB);
        stores.push_back({s, common, inA - common, inB - common});
    }
    return stores;
}

bool ReserveFollowsOthers(const StoreLayout& a, const StoreLayout& b) {
    // The sums include the reserve: a store growing from 5 to 6 while the reserve shrinks from 9
    // to 8 leaves 14 on both sides.
    return StoresOf(a) == kStoreCount && StoresOf(b) == kStoreCount && AllSlots(a) == AllSlots(b);
}

} // namespace halvard
