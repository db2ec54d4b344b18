#include "core/StatBlockMoves.h"
#include "core/StatBlockRecord.h"
#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvard {
namespace {

using namespace statblock;

constexpr std::uint32_t kEnd = fixture::kStatAreaEnd; // E of the fixture
constexpr std::uint32_t kClasses = kEnd + 193;        // C of the fixture
constexpr std::uint32_t kSprites = rom::kBattleSpriteTableOffset;

EditorState Resolved() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    // Distinct bytes behind the trailing tables show how far each move reaches.
    for (std::uint32_t i = 0; i < 40; ++i)
        state.image[kEnd + 354 + i] = static_cast<std::uint8_t>(0xA0 + i);
    return state;
}

void Relocate(EditorState& state) {
    WriteRomPointer(state.image, rom::kTrailingTablePointer, 0x100000);
    ASSERT_TRUE(ResolveTableOffsets(state));
    ASSERT_TRUE(state.tablesRelocated);
}

std::uint32_t Slot(std::size_t k) {
    return rom::kStatBlockPointerTable + 4 * static_cast<std::uint32_t>(k);
}

std::uint32_t Pointer(const RomImage& image, std::uint32_t at) {
    return static_cast<std::uint32_t>(image[at + 1] << 16 | image[at + 2] << 8 | image[at + 3]);
}

// The pointers a move should leave: those of the start data, the class records, the 6-byte
// table (unless relocated) and the slots of the characters from `firstCharacter` on, moved by
// `delta`.
void ShiftPointers(RomImage& image, std::size_t firstCharacter, int delta, bool relocated) {
    std::vector<std::uint32_t> pointers = {rom::kStartDataPointer, rom::kClassTablePointer};
    if (!relocated)
        pointers.push_back(rom::kTrailingTablePointer);
    for (std::size_t k = firstCharacter; k < fixture::kCharacterCount; ++k)
        pointers.push_back(Slot(k));
    for (std::uint32_t at : pointers) {
        const std::uint32_t value = Pointer(image, at) + static_cast<std::uint32_t>(delta);
        image[at + 1] = static_cast<std::uint8_t>(value >> 16);
        image[at + 2] = static_cast<std::uint8_t>(value >> 8);
        image[at + 3] = static_cast<std::uint8_t>(value);
    }
}

// The image "Add Spell Slot" on a block with its terminator at t should leave: the bytes from t
// through E+353 copied two higher from the top down, a zero pair at t.
RomImage AfterAddingSpellSlot(const RomImage& before, std::uint32_t t, std::size_t owner,
                              bool relocated) {
    RomImage expected = before;
    const std::uint32_t end = Pointer(before, rom::kStartDataPointer) - 1;
    for (std::uint32_t p = end + 353; p >= t; --p)
        expected[p + 2] = before[p];
    expected[t] = 0;
    expected[t + 1] = 0;
    ShiftPointers(expected, owner + 1, 2, relocated);
    return expected;
}

// The image "Add Slot" for character k with n blocks should leave.
RomImage AfterAddingBlock(const RomImage& before, std::uint32_t behindLastBlock, std::size_t k,
                          unsigned n) {
    RomImage expected = before;
    for (std::uint32_t p = kClasses + 160; p >= behindLastBlock; --p)
        expected[p + 17] = before[p];
    for (std::uint32_t p = behindLastBlock; p < behindLastBlock + 16; ++p)
        expected[p] = 0;
    expected[behindLastBlock + 16] = 0xFF;
    const std::uint32_t sprite = kSprites + 9 * static_cast<std::uint32_t>(k) + 3 * n;
    expected[sprite] = 0;
    expected[sprite + 1] = 0;
    ShiftPointers(expected, k + 1, 17, false);
    return expected;
}

unsigned FirstBlockOf(std::size_t c) {
    unsigned n = 0;
    for (std::size_t k = 0; k < c; ++k)
        n += static_cast<unsigned>(fixture::BlocksPerCharacter()[k]);
    return n;
}

TEST(SpellSlots, AddingThenRemovingASlotRestoresEveryByteUpToTheTablesEnd) {
    // Blocks of the first, a middle and the last character; blocks 30 and 31 give both
    // parities of the distance from the terminator to E+353.
    for (const unsigned n : {1u, 30u, 31u, 58u}) {
        SCOPED_TRACE(n);
        EditorState state = Resolved();
        const RomImage before = state.image;
        const std::vector<std::uint32_t> slotsBefore = state.statBlockPointers;
        const std::size_t owner = *CharacterOfBlock(state, n);
        const std::uint32_t t = LocateStatBlock(state, n)->terminator;
        const std::size_t pairs =
            ReadStatBlock(state.image, *LocateStatBlock(state, n)).spells.size();

        const MoveResult added = AddSpellSlot(state, n);
        EXPECT_TRUE(added.moved);
        EXPECT_TRUE(added.message.isEmpty());
        ASSERT_TRUE(state.image == AfterAddingSpellSlot(before, t, owner, false));

        // The block shows the new empty pair, and the state follows the move.
        const StatBlockFields block = ReadStatBlock(state.image, *LocateStatBlock(state, n));
        ASSERT_EQ(block.spells.size(), pairs + 1);
        EXPECT_EQ(block.spells.back().level, 0);
        EXPECT_EQ(block.spells.back().spell, 0);
        EXPECT_EQ(FindStatAreaEnd(state), kEnd + 2);
        EXPECT_EQ(state.startDataOffset, kEnd + 3);
        EXPECT_EQ(state.classTableOffset, kClasses + 2);
        EXPECT_EQ(state.statBlockCount, fixture::kBlockCount);
        for (std::size_t k = 0; k < slotsBefore.size(); ++k)
            EXPECT_EQ(state.statBlockPointers[k], slotsBefore[k] + (k > owner ? 2 : 0)) << k;

        const MoveResult removed = RemoveSpellSlot(state, n);
        EXPECT_TRUE(removed.moved);
        // Every byte through E+353 is back. Behind it the bytes moved down two at a time up to
        // the last pair starting at or below E+355, so two or three bytes from behind the
        // tables follow.
        RomImage expected = before;
        const bool reachesFurther = (kEnd + 355 - t) % 2 == 0;
        for (std::uint32_t p = kEnd + 354; p <= kEnd + (reachesFurther ? 356 : 355); ++p)
            expected[p] = before[p + 2];
        EXPECT_TRUE(state.image == expected);
        EXPECT_EQ(state.statBlockPointers, slotsBefore);
        EXPECT_EQ(FindStatAreaEnd(state), kEnd);
    }
}

TEST(SpellSlots, RemovingTakesTheBlocksLastPair) {
    EditorState state = Resolved();
    const unsigned n = 10; // three pairs
    const std::vector<SpellPair> pairs =
        ReadStatBlock(state.image, *LocateStatBlock(state, n)).spells;
    ASSERT_EQ(pairs.size(), 3u);
    ASSERT_TRUE(RemoveSpellSlot(state, n).moved);
    const std::vector<SpellPair> left =
        ReadStatBlock(state.image, *LocateStatBlock(state, n)).spells;
    ASSERT_EQ(left.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(left[k].level, pairs[k].level);
        EXPECT_EQ(left[k].spell, pairs[k].spell);
    }
}

TEST(SpellSlots, TheAreaGrowsTo500BytesBeyondItsEndAndNoFurtherUnlessRelocated) {
    // 250 pairs bring the end byte to 0x1EE7CF + 500; a 17-byte block and 242 pairs to + 501.
    struct Case {
        bool block;
        unsigned pairs;
        std::uint32_t end;
        bool refused;
    };
    for (const Case c :
         {Case{false, 250, 0x1EE7CF + 500, false}, Case{true, 242, 0x1EE7CF + 501, true}}) {
        SCOPED_TRACE(c.end - 0x1EE7CF);
        EditorState state = Resolved();
        if (c.block) {
            ASSERT_TRUE(AddStatBlock(state, 11).moved);
        }
        // Spread over every block so that no character's blocks outgrow its pointer slot.
        for (unsigned i = 0; i < c.pairs; ++i)
            ASSERT_TRUE(AddSpellSlot(state, i % state.statBlockCount).moved) << i;
        ASSERT_EQ(FindStatAreaEnd(state), c.end);

        const RomImage before = state.image;
        const MoveResult result = AddSpellSlot(state, 3);
        EXPECT_EQ(result.moved, !c.refused);
        if (!c.refused)
            continue;
        EXPECT_EQ(result.message,
                  QStringLiteral("This program limits expanding this section beyond 500 times"));
        EXPECT_TRUE(state.image == before);
        EXPECT_EQ(FindStatAreaEnd(state), c.end);

        Relocate(state);
        EXPECT_TRUE(AddSpellSlot(state, 3).moved);
    }
}

TEST(StatBlockSlots, AddingThenRemovingABlockRestoresEveryByteUpToTheClassRecordsEnd) {
    // A character with one block in the middle of the area, and the last character, whose slot
    // is followed by no other.
    for (const std::size_t k : {11u, 29u}) {
        SCOPED_TRACE(k);
        EditorState state = Resolved();
        // The character's free second sprite slot holds a palette that the new block keeps.
        const std::uint32_t sprite = kSprites + 9 * static_cast<std::uint32_t>(k) + 3;
        fixture::PokeBytes(state.image, sprite, {0xFF, 0x12, 0x34});
        const RomImage before = state.image;
        const unsigned n = FirstBlockOf(k);
        ASSERT_EQ(CharacterBlockCount(state, static_cast<unsigned>(k)), 1);
        const std::uint32_t behind = LocateStatBlock(state, n)->terminator + 1;

        const MoveResult added = AddStatBlock(state, static_cast<unsigned>(k));
        EXPECT_TRUE(added.moved);
        EXPECT_TRUE(added.message.isEmpty());
        ASSERT_TRUE(state.image == AfterAddingBlock(before, behind, k, 1));

        // The new block is counted, lies behind the old one and owns the second sprite slot.
        EXPECT_EQ(state.statBlockCount, fixture::kBlockCount + 1);
        EXPECT_EQ(CharacterBlockCount(state, static_cast<unsigned>(k)), 2);
        EXPECT_EQ(StatBlockLabels(state).size(), fixture::kBlockCount + 1);
        const auto added_at = LocateStatBlock(state, n + 1);
        ASSERT_TRUE(added_at);
        EXPECT_EQ(added_at->block, behind);
        EXPECT_EQ(added_at->sprite, sprite);
        EXPECT_EQ(state.classTableOffset, kClasses + 17);
        EXPECT_EQ(FindStatAreaEnd(state), kEnd + 17);

        const MoveResult removed = RemoveStatBlock(state, static_cast<unsigned>(k));
        EXPECT_TRUE(removed.moved);
        // Every byte through C+160 is back, the sprite slot is freed, and the 17 bytes behind
        // C+160 keep what the insertion moved there.
        RomImage expected = before;
        fixture::PokeBytes(expected, sprite, {0xFF, 0xFF, 0x00});
        for (std::uint32_t p = kClasses + 161; p <= kClasses + 177; ++p)
            expected[p] = before[p - 17];
        EXPECT_TRUE(state.image == expected);
        EXPECT_EQ(state.statBlockCount, fixture::kBlockCount);
    }
}

TEST(StatBlockSlots, RemovingALastBlockWithThreePairsMovesEverythingBehindDownBy23) {
    EditorState state = Resolved();
    const std::size_t k = 3; // blocks 8, 9 and 10; block 10 holds three pairs
    const RomImage before = state.image;
    const std::uint32_t start = LocateStatBlock(state, 10)->block;
    ASSERT_EQ(LocateStatBlock(state, 10)->terminator - start + 1, 23u);

    ASSERT_TRUE(RemoveStatBlock(state, static_cast<unsigned>(k)).moved);
    RomImage expected = before;
    for (std::uint32_t p = start + 23; p <= kClasses + 160; ++p)
        expected[p - 23] = before[p];
    fixture::PokeBytes(expected, kSprites + 9 * 3 + 6, {0xFF, 0xFF, 0x00});
    ShiftPointers(expected, k + 1, -23, false);
    EXPECT_TRUE(state.image == expected);
    EXPECT_EQ(CharacterBlockCount(state, 3), 2);
    EXPECT_EQ(state.startDataOffset, kEnd + 1 - 23);
}

TEST(StatBlockSlots, ThePointerAt1EE014CarriesAcrossItsBytes) {
    EditorState state = Resolved();
    WriteRomPointer(state.image, rom::kTrailingTablePointer, 0x1EE9F8);
    const RomImage before = state.image;
    const std::uint32_t behind = LocateStatBlock(state, 26)->terminator + 1;
    ASSERT_TRUE(AddStatBlock(state, 11).moved);
    EXPECT_TRUE(state.image == AfterAddingBlock(before, behind, 11, 1));
    EXPECT_EQ(state.image[0x1EE014], before[0x1EE014]);
    EXPECT_EQ(state.image[0x1EE015], 0x1E);
    EXPECT_EQ(state.image[0x1EE016], 0xEA);
    EXPECT_EQ(state.image[0x1EE017], 0x09);
}

TEST(StatBlockMoves, RelocatedTablesKeepTheirPointer) {
    EditorState state = Resolved();
    Relocate(state);
    const std::vector<std::uint8_t> pointer(state.image.begin() + 0x1EE014,
                                            state.image.begin() + 0x1EE018);
    auto pointerKept = [&] {
        return std::equal(pointer.begin(), pointer.end(), state.image.begin() + 0x1EE014);
    };

    const RomImage before = state.image;
    const std::uint32_t t = LocateStatBlock(state, 30)->terminator;
    ASSERT_TRUE(AddSpellSlot(state, 30).moved);
    EXPECT_TRUE(state.image == AfterAddingSpellSlot(before, t, *CharacterOfBlock(state, 30), true));
    ASSERT_TRUE(RemoveSpellSlot(state, 30).moved);
    EXPECT_TRUE(pointerKept());
    ASSERT_TRUE(AddStatBlock(state, 11).moved);
    EXPECT_TRUE(pointerKept());
    ASSERT_TRUE(RemoveStatBlock(state, 11).moved);
    EXPECT_TRUE(pointerKept());
    EXPECT_TRUE(state.tablesRelocated);
}

using Move = std::function<MoveResult(EditorState&)>;

TEST(StatBlockMoves, MovesThatDoNotApplyChangeNothingAndSayNothing) {
    struct Case {
        const char* what;
        Move move;
    };
    const std::vector<Case> cases = {
        {"a fourth block", [](EditorState& s) { return AddStatBlock(s, 1); }},
        {"the only block", [](EditorState& s) { return RemoveStatBlock(s, 11); }},
        {"a block without pairs", [](EditorState& s) { return RemoveSpellSlot(s, 58); }},
        {"a pair for no block", [](EditorState& s) { return AddSpellSlot(s, 59); }},
        {"a pair from no block", [](EditorState& s) { return RemoveSpellSlot(s, 59); }},
        {"a block for no character", [](EditorState& s) { return AddStatBlock(s, 30); }},
        {"a block from no character", [](EditorState& s) { return RemoveStatBlock(s, 30); }},
    };
    for (const Case& c : cases) {
        EditorState state = Resolved();
        const RomImage before = state.image;
        const MoveResult result = c.move(state);
        EXPECT_FALSE(result.moved) << c.what;
        EXPECT_TRUE(result.message.isEmpty()) << c.what;
        EXPECT_TRUE(state.image == before) << c.what;
    }
    EditorState nothingOpen;
    EXPECT_FALSE(AddSpellSlot(nothingOpen, 0).moved);
    EXPECT_FALSE(AddStatBlock(nothingOpen, 0).moved);
}

TEST(StatBlockMoves, AMoveThatWouldReachPastTheImageEndChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        Move move;
        std::uint32_t reach; // the last byte the move writes or reads
    };
    const EditorState fixtureState = Resolved();
    const std::uint32_t t30 = LocateStatBlock(fixtureState, 30)->terminator;
    const std::uint32_t t31 = LocateStatBlock(fixtureState, 31)->terminator;
    // Removing a pair moves the bytes two at a time from t - 2 while the pair starts at or
    // below E+353, so it reads up to E+356 or E+355.
    auto removalReach = [](std::uint32_t t) {
        return kEnd + ((kEnd + 353 - (t - 2)) % 2 ? 355 : 356);
    };
    const std::vector<Case> cases = {
        {"add a pair", [](EditorState& s) { return AddSpellSlot(s, 30); }, kEnd + 355},
        {"remove a pair (1)", [](EditorState& s) { return RemoveSpellSlot(s, 30); },
         removalReach(t30)},
        {"remove a pair (2)", [](EditorState& s) { return RemoveSpellSlot(s, 31); },
         removalReach(t31)},
        {"add a block", [](EditorState& s) { return AddStatBlock(s, 11); }, kClasses + 177},
        {"remove a block", [](EditorState& s) { return RemoveStatBlock(s, 3); }, kClasses + 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorState state = Resolved();
        state.image.resize(c.reach);
        const RomImage before = state.image;
        const MoveResult refused = c.move(state);
        EXPECT_FALSE(refused.moved);
        EXPECT_EQ(refused.message,
                  QStringLiteral("The stat blocks cannot move: the tables behind them would "
                                 "reach offset 0x%1, past the image's last byte at 0x%2. Nothing "
                                 "was changed.")
                      .arg(QString::number(c.reach, 16).toUpper(),
                           QString::number(c.reach - 1, 16).toUpper()));
        EXPECT_TRUE(state.image == before);

        state.image.push_back(0);
        EXPECT_TRUE(c.move(state).moved);
    }
}

TEST(StatBlockMoves, AFailedResolveAfterTheMoveRestoresTheImageAndTheOffsets) {
    const std::vector<Move> moves = {
        [](EditorState& s) { return AddSpellSlot(s, 30); },
        [](EditorState& s) { return RemoveSpellSlot(s, 30); },
        [](EditorState& s) { return AddStatBlock(s, 11); },
        [](EditorState& s) { return RemoveStatBlock(s, 3); },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        EditorState state = Resolved();
        // The item records now lie partly past the image, so no resolve can succeed; and slot
        // 30 holds the value the walk clears slots 30 and 31 for.
        WriteRomPointer(state.image, rom::kItemTablePointer, 0x1FFF00);
        WriteRomPointer(state.image, Slot(30), 0x1EE7BE);
        WriteRomPointer(state.image, Slot(31), 0x123456);
        const RomImage before = state.image;
        const EditorState stateBefore = state;

        const MoveResult result = moves[i](state);
        EXPECT_FALSE(result.moved);
        EXPECT_EQ(result.message, QStringLiteral("The tables could not be found again after the "
                                                 "stat blocks moved, so the change was undone."));
        EXPECT_TRUE(state.image == before);
        EXPECT_EQ(state.statBlockPointers, stateBefore.statBlockPointers);
        EXPECT_EQ(state.characterFirstBlocks, stateBefore.characterFirstBlocks);
        EXPECT_EQ(state.characterBlockEnds, stateBefore.characterBlockEnds);
        EXPECT_EQ(state.statBlockCount, stateBefore.statBlockCount);
        EXPECT_EQ(state.classTableOffset, stateBefore.classTableOffset);
        EXPECT_EQ(state.startDataOffset, stateBefore.startDataOffset);
        EXPECT_EQ(state.itemTableOffset, stateBefore.itemTableOffset);
    }
}

// The walk over the pointer slots stops behind a character whose blocks span more than 150
// bytes, which would hide every character behind it; a move that would do so is refused.
TEST(StatBlockMoves, NoCharacterGrowsPastWhatThePointerTableCanFollow) {
    const QString refusal = QStringLiteral(
        "This character's stat blocks would grow past what the pointer table can follow: the "
        "characters behind it would no longer be found. Nothing was changed.");
    const auto span = [](const EditorState& s, std::size_t c) {
        return s.statBlockPointers[c + 1] - s.statBlockPointers[c];
    };

    // Pairs added to the first block of character 1 (three blocks) until the next is refused.
    EditorState state = Resolved();
    const unsigned block = FirstBlockOf(1);
    MoveResult result;
    for (int added = 0; added < 100; ++added) {
        const RomImage before = state.image;
        const std::uint32_t t = LocateStatBlock(state, block)->terminator;
        result = AddSpellSlot(state, block);
        if (!result.moved) {
            EXPECT_TRUE(state.image == before);
            break;
        }
        ASSERT_TRUE(state.image == AfterAddingSpellSlot(before, t, 1, false)) << added;
    }
    EXPECT_EQ(result.message, refusal);
    EXPECT_GT(span(state, 1) + kPairSize, 150u);
    EXPECT_LE(span(state, 1), 150u);
    ASSERT_EQ(state.statBlockPointers.size(), std::size_t{fixture::kCharacterCount});

    // A pair added to character 0 later still moves the slots of characters 1 to 29.
    const RomImage before = state.image;
    const std::uint32_t t = LocateStatBlock(state, 0)->terminator;
    ASSERT_TRUE(AddSpellSlot(state, 0).moved);
    EXPECT_TRUE(state.image == AfterAddingSpellSlot(before, t, 0, false));
    EXPECT_EQ(state.statBlockPointers.size(), std::size_t{fixture::kCharacterCount});

    // A 17-byte block is refused once it would not fit under the limit either.
    EditorState blocks = Resolved();
    const unsigned first = FirstBlockOf(5); // two blocks
    while (span(blocks, 5) + 17 <= 150)
        ASSERT_TRUE(AddSpellSlot(blocks, first).moved);
    const RomImage beforeBlock = blocks.image;
    EXPECT_EQ(AddStatBlock(blocks, 5).message, refusal);
    EXPECT_TRUE(blocks.image == beforeBlock);
    EXPECT_EQ(blocks.statBlockPointers.size(), std::size_t{fixture::kCharacterCount});
}

TEST(StatBlockMoves, ABlockFoundAgainByItsNumberTakesAnEditAfterAnotherBlockMoved) {
    // Two windows: one shows block 5 (character 2), the other block 40 (character 16). A pair
    // added in the first, then an HP typed in the second, lands in the moved block 40.
    EditorState state = Resolved();
    const std::uint32_t block40 = LocateStatBlock(state, 40)->block;
    ASSERT_TRUE(AddSpellSlot(state, 5).moved);
    const RomImage moved = state.image;

    WriteStatByte(state.image, *LocateStatBlock(state, 40), Stat::Hp, StatByte::Base, 123);
    RomImage expected = moved;
    expected[block40 + 2 + 2] = 123;
    EXPECT_TRUE(state.image == expected);
}

} // namespace
} // namespace halvard
