// Stat blocks and store slots matched across two images by whose they are: a block added to one
// character or a slot given to one store is the only record without a counterpart, and every
// record behind it is paired with itself although its place moved.
#include "core/RecordIdentity.h"
#include "core/Shops.h"
#include "core/StatBlockMoves.h"
#include "core/StatBlocks.h"
#include "core/StoreLayout.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

using testing_support::OpenedFixtureState;

// The matches that have no counterpart, and for the others the shift from A's number to B's.
struct Unmatched {
    std::vector<MatchedStatBlock> alone;
    std::vector<std::pair<unsigned, int>>
        shifts; // A's number of each matched block, and B's less it
};

Unmatched Split(const std::vector<MatchedStatBlock>& matched) {
    Unmatched split;
    for (const MatchedStatBlock& block : matched) {
        if (block.a && block.b)
            split.shifts.push_back(
                {*block.a, static_cast<int>(*block.b) - static_cast<int>(*block.a)});
        else
            split.alone.push_back(block);
    }
    return split;
}

TEST(RecordIdentity, AnAddedOrRemovedBlockIsTheOnlyOneWithoutACounterpart) {
    const EditorState clean = OpenedFixtureState();
    const struct {
        const char* move;
        unsigned character; // fixture: character 0 has 2 blocks, character 1 has 3
        bool add;
        StatBlockIdentity alone;
        unsigned firstMoved; // A's first block that moves
    } cases[] = {{"a block added", 0, true, {0, 2}, 2}, {"a block removed", 1, false, {1, 2}, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        EditorState moved = clean;
        const MoveResult result =
            c.add ? AddStatBlock(moved, c.character) : RemoveStatBlock(moved, c.character);
        ASSERT_TRUE(result.moved) << result.message.toStdString();
        const EditorState& a = clean;
        const EditorState& b = moved;
        const Unmatched split = Split(MatchStatBlocks(a, b));
        ASSERT_EQ(split.alone.size(), 1u);
        EXPECT_EQ(split.alone[0].identity, c.alone);
        EXPECT_EQ(split.alone[0].a.has_value(), !c.add);
        EXPECT_EQ(split.alone[0].b.has_value(), c.add);
        // Every other block pairs with itself: shifted by one from the move on, not before.
        const auto blocksOfA = static_cast<std::size_t>(a.statBlockCount) - (c.add ? 0 : 1);
        ASSERT_EQ(split.shifts.size(), blocksOfA);
        for (const auto& [n, shift] : split.shifts)
            EXPECT_EQ(shift, n < c.firstMoved ? 0 : (c.add ? 1 : -1)) << n;
    }
}

// A slot given to a store is the only slot of it without a counterpart; the reserve's lost slot
// follows from it, and does not when the stores together hold another count of slots.
TEST(RecordIdentity, ASlotGivenToAStoreIsMatchedByStoreAndSlot) {
    EditorState a = OpenedFixtureState();
    ASSERT_TRUE(ReadStoreLayout(a.image, a.lists.storeTableOffset, a.stores));
    EditorState b = a;
    ASSERT_TRUE(AddStoreSlot(b.image, b.stores, 5));
    const std::vector<MatchedStore> stores = MatchStoreSlots(a.stores, b.stores);
    ASSERT_EQ(stores.size(), std::size_t{kStoreCount});
    for (const MatchedStore& store : stores) {
        SCOPED_TRACE(store.store);
        const int inA = a.stores.slotCounts[static_cast<std::size_t>(store.store)];
        EXPECT_EQ(store.onlyInB, store.store == 5 ? 1 : 0);
        EXPECT_EQ(store.onlyInA, store.store == kReserveStore ? 1 : 0);
        EXPECT_EQ(store.common, store.store == kReserveStore ? inA - 1 : inA);
    }
    EXPECT_TRUE(ReserveFollowsOthers(a.stores, b.stores));
    b.stores.slotCounts[kReserveStore] += 1;
    EXPECT_FALSE(ReserveFollowsOthers(a.stores, b.stores));
}

} // namespace
} // namespace halvard
