#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <numeric>

namespace halvard {
namespace {

using fixture::BlockContents;

EditorState ResolvedFixture() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    return state;
}

TEST(StatBlocks, CountAndIndexTheFixtureCharacters) {
    EditorState state = ResolvedFixture();
    EXPECT_EQ(CountStatBlocks(state), 59);

    const std::vector<int>& blocks = fixture::BlocksPerCharacter();
    ASSERT_EQ(state.characterFirstBlocks.size(), 30u);
    ASSERT_EQ(state.characterBlockEnds.size(), 30u);
    int total = 0;
    for (std::size_t c = 0; c < 30; ++c) {
        total += blocks[c];
        EXPECT_EQ(state.characterBlockEnds[c], total) << "character " << c;
        EXPECT_EQ(state.characterFirstBlocks[c], state.statBlockPointers[c]);
    }
}

TEST(StatBlocks, FindStatBlockWalksBlocksOfEveryLengthAndBothTerminators) {
    EditorState state = fixture::MakeState();
    // Character 0: a block without spells, a block with two pairs ended by 0xFE, a block with
    // one pair; character 1: one block. Then the end byte.
    fixture::WriteStatArea(
        state.image, {{{3, {}, 0xFF}, {9, {5, 1, 9, 2}, 0xFE}, {12, {4, 7}}}, {{1, {}, 0xFF}}});
    ASSERT_TRUE(ResolveTableOffsets(state));
    const std::uint32_t b = 0x1EE2F0;
    EXPECT_EQ(state.statBlockCount, 4);
    EXPECT_EQ(FindStatBlock(state, 0), b);
    EXPECT_EQ(FindStatBlock(state, 1), b + 17);
    EXPECT_EQ(FindStatBlock(state, 2), b + 17 + 21);
    EXPECT_EQ(FindStatBlock(state, 3), b + 17 + 21 + 19);
    EXPECT_EQ(FindStatAreaEnd(state), b + 17 + 21 + 19 + 17);
    EXPECT_EQ(state.image[FindStatAreaEnd(state)], 0xFF);
    EXPECT_EQ(state.characterBlockEnds, (std::vector<std::uint8_t>{3, 4}));
}

TEST(StatBlocks, ScansStopAtTheEndOfTheImage) {
    EditorState state = ResolvedFixture();
    // Cut the image inside the stat-block area: nothing may be read past its end.
    state.image.resize(0x1EE400);
    EXPECT_EQ(FindStatBlock(state, 58), 0x1EE400u);
    EXPECT_EQ(FindStatAreaEnd(state), 0x1EE400u);
    const std::uint8_t count = CountStatBlocks(state);
    EXPECT_LT(count, 59);
    EXPECT_EQ(state.characterBlockEnds.size(), 30u);

    const BlockScan scan = ScanStatBlocks(state.image, 0x1EE3F0, 0, true);
    EXPECT_TRUE(scan.reachedImageEnd);
    EXPECT_EQ(scan.position, 0x1EE400u);

    EditorState empty;
    EXPECT_EQ(CountStatBlocks(empty), 0);
    EXPECT_TRUE(empty.characterFirstBlocks.empty());
}

TEST(StatBlocks, SpriteRecordsSkipUnusedSlotsOfTheCharacterPart) {
    EditorState state = ResolvedFixture();
    const std::uint32_t t = 0x1F806;
    // Character 0 has 2 blocks (slots 0, 1; slot 2 unused), character 1 has 3 (slots 3 to 5).
    struct Case {
        unsigned block;
        std::uint32_t offset;
    };
    for (const Case c : {Case{0, t}, {1, t + 3}, {2, t + 9}, {3, t + 12}, {4, t + 15}}) {
        EXPECT_EQ(FindCharacterSpriteRecord(state, c.block), c.offset) << c.block;
        EXPECT_EQ(state.image[c.offset], state.image[FindStatBlock(state, c.block)]) << c.block;
    }
    // Every block's slot holds its class, as the fixture builds them.
    for (unsigned n = 0; n < 59; ++n)
        EXPECT_EQ(state.image[FindCharacterSpriteRecord(state, n)],
                  state.image[FindStatBlock(state, n)])
            << n;
}

} // namespace
} // namespace halvard
