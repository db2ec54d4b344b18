/*
 * Checks how stat blocks are located, read, written and labelled in a ROM image built in memory.
 * Most tests start from SmallArea, which writes three blocks of different lengths and their sprite
 * slots, then resolves the table offsets that the lookups depend on. A block number is first
 * turned into offsets by LocateStatBlock, and those offsets are what the reader and the writers
 * take. The expected addresses are spelled out from the block layout: 16 fixed bytes, two bytes
 * for each spell pair, then one terminator byte.
 */
#include "core/StatBlockRecord.h"
#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvard {
namespace {

using namespace statblock;
using fixture::BlockContents;

// Expected offsets are sums from this start. The blocks of SmallArea take 17, 21 and 19 bytes, so
// they begin at +0, +17 and +38.
constexpr std::uint32_t kArea = rom::kFirstStatBlock;
// A sprite slot is three bytes: class, model and palette. Slot n therefore starts at this offset
// plus 3n.
constexpr std::uint32_t kSprites = rom::kBattleSpriteTableOffset;

// Character 0: a block without spells and a block with two pairs that uses the base class's
// list; character 1: one block with one pair. The sprite slots of character 0 are (used, used,
// free), so block 2 gets slot 3.
EditorState SmallArea() {
    EditorState state = fixture::MakeState();
    fixture::WriteStatArea(state.image,
                           {{{3, {}, 0xFF}, {9, {5, 1, 9, 2}, 0xFE}}, {{12, {4, 7}, 0xFF}}});
    fixture::PokeBytes(state.image, kSprites,
                       {3, 30, 31, 9, 32, 33, 0xFF, 0xFF, 0x00, 12, 34, 35, 0xFF, 0xFF, 0x00});
    // The offsets have to be resolved after the area is written, because the block count and the
    // characters' block ranges come from its bytes.
    EXPECT_TRUE(ResolveTableOffsets(state));
    return state;
}

// Block 2 is the telling case: it is the third block but uses slot 3, at kSprites + 9, since the
// free slot of character 0 is passed over.
TEST(StatBlockRecord, LocatesEachBlockItsTerminatorAndItsSpriteSlot) {
    const EditorState state = SmallArea();
    struct Case {
        unsigned n;
        StatBlockOffsets at;
    };
    for (const Case c : {Case{0, {kArea, kArea + 16, kSprites}},
                         Case{1, {kArea + 17, kArea + 17 + 20, kSprites + 3}},
                         Case{2, {kArea + 38, kArea + 38 + 18, kSprites + 9}}}) {
        const auto at = LocateStatBlock(state, c.n);
        // ASSERT ends the test here when nothing was found, so the optional is not dereferenced
        // empty below.
        ASSERT_TRUE(at) << c.n;
        EXPECT_EQ(at->block, c.at.block) << c.n;
        EXPECT_EQ(at->terminator, c.at.terminator) << c.n;
        EXPECT_EQ(at->sprite, c.at.sprite) << c.n;
    }
    EXPECT_FALSE(LocateStatBlock(state, 3)) << "past the last block";

    // A block whose pairs run into the end of the image has no terminator to find.
    EditorState cut = SmallArea();
    // Block 2 starts at +38 and its pair bytes lie at +54 and +55. An image of this size ends
    // after +54, so the pair is cut in half and the terminator at +56 is gone, while block 1,
    // which ends at +37, stays whole.
    cut.image.resize(kArea + 38 + 17);
    EXPECT_TRUE(LocateStatBlock(cut, 1));
    EXPECT_FALSE(LocateStatBlock(cut, 2));
}

// The one walk over every block finds each where the walk from the first block finds it, also
// where the image ends inside a block and where more blocks are counted than the area holds.
TEST(StatBlockRecord, LocatingEveryBlockAtOnceAgreesWithLocatingEachAlone) {
    // Size 0 and count 0 mean "leave as built". At +20 the image ends within the fixed bytes of
    // block 1, and at +55 within the pair of block 2.
    struct Case {
        const char* what;
        std::size_t size; // the image cut to this size; 0 keeps it whole
        unsigned count;   // statBlockCount; 0 keeps the area's own
    };
    for (const Case c : {Case{"whole", 0, 0}, Case{"cut in the last block's pairs", kArea + 55, 0},
                         Case{"cut in the second block", kArea + 20, 0},
                         Case{"more blocks counted than found", kArea + 55, 6}}) {
        SCOPED_TRACE(c.what);
        EditorState state = SmallArea();
        if (c.size)
            state.image.resize(c.size);
        if (c.count)
            state.statBlockCount = static_cast<std::uint8_t>(c.count);
        const auto all = LocateStatBlocks(state);
        // The result has one entry for each counted block even when the image holds fewer. With
        // the count forced to 6, the blocks that cannot be found are empty entries, not a shorter
        // list.
        ASSERT_EQ(all.size(), std::size_t{state.statBlockCount});
        for (unsigned n = 0; n < state.statBlockCount; ++n) {
            const auto alone = LocateStatBlock(state, n);
            ASSERT_EQ(all[n].has_value(), alone.has_value()) << n;
            // Both walks agree that the block is absent, so there are no offsets to compare.
            if (!alone)
                continue;
            EXPECT_EQ(all[n]->block, alone->block) << n;
            EXPECT_EQ(all[n]->terminator, alone->terminator) << n;
            EXPECT_EQ(all[n]->sprite, alone->sprite) << n;
        }
    }
}

TEST(StatBlockRecord, ReadsTheFixedBytesThePairsTheTerminatorAndTheSprite) {
    const EditorState state = SmallArea();
    const StatBlockFields block = ReadStatBlock(state.image, *LocateStatBlock(state, 1));
    EXPECT_EQ(block.classCode, 9);
    // The fixture's stats for class 9: growth (9 + s) % 5, base 4 + 2s + 2, level 30 base·4 + 20.
    for (std::size_t s = 0; s < kStatCount; ++s) {
        const int base = 4 + 2 * static_cast<int>(s) + 2;
        EXPECT_EQ(block.stats[s].growth, (9 + s) % 5) << s;
        EXPECT_EQ(block.stats[s].base, base) << s;
        EXPECT_EQ(block.stats[s].projected, base * 4 + 20) << s;
    }
    ASSERT_EQ(block.spells.size(), 2u);
    EXPECT_EQ(block.spells[0].level, 5);
    EXPECT_EQ(block.spells[0].spell, 1);
    EXPECT_EQ(block.spells[1].level, 9);
    EXPECT_EQ(block.spells[1].spell, 2);
    // Block 1 ends in 0xFE, which stands for the base class's list. Block 0 below ends in 0xFF and
    // has a list of its own, here an empty one.
    EXPECT_TRUE(block.usesBaseClassList());
    EXPECT_EQ(block.battleModel, 32);
    EXPECT_EQ(block.battlePalette, 33);

    const StatBlockFields first = ReadStatBlock(state.image, *LocateStatBlock(state, 0));
    EXPECT_TRUE(first.spells.empty());
    EXPECT_FALSE(first.usesBaseClassList());
    const StatBlockFields last = ReadStatBlock(state.image, *LocateStatBlock(state, 2));
    EXPECT_EQ(last.battleModel, 34);
}

// Each case gives the exact bytes a writer may touch. A stat byte lies at 1 + 3 * stat + part,
// with growth, base and projected as parts 0, 1 and 2, so the MP base is 1 + 3 + 1 = 5. Pairs
// start at 16 with the level first, so the level of pair 1 is at 18. Writing the class changes two
// bytes, because the sprite slot repeats it.
TEST(StatBlockRecord, EachWriterChangesOnlyItsOwnBytes) {
    const EditorState state = SmallArea();
    const StatBlockOffsets at = *LocateStatBlock(state, 1); // block at kArea + 17, slot 1
    const std::uint32_t b = at.block;
    const std::uint32_t sprite = kSprites + 3;
    struct Case {
        const char* field;
        std::function<void(RomImage&)> write;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> changed;
    };
    const std::vector<Case> cases = {
        {"class", [&](RomImage& i) { WriteStatBlockClass(i, at, 21); }, {{b, 21}, {sprite, 21}}},
        {"HP growth",
         [&](RomImage& i) { WriteStatByte(i, at, Stat::Hp, StatByte::Growth, 7); },
         {{b + 1, 7}}},
        {"MP base",
         [&](RomImage& i) { WriteStatByte(i, at, Stat::Mp, StatByte::Base, 253); },
         {{b + 5, 253}}},
        {"ATK level 30",
         [&](RomImage& i) { WriteStatByte(i, at, Stat::Atk, StatByte::Projected, 99); },
         {{b + 9, 99}}},
        {"DEF base",
         [&](RomImage& i) { WriteStatByte(i, at, Stat::Def, StatByte::Base, 1); },
         {{b + 11, 1}}},
        {"AGI level 30",
         [&](RomImage& i) { WriteStatByte(i, at, Stat::Agi, StatByte::Projected, 0); },
         {{b + 15, 0}}},
        {"model", [&](RomImage& i) { WriteBattleModel(i, at, 77); }, {{sprite + 1, 77}}},
        {"palette", [&](RomImage& i) { WriteBattlePalette(i, at, 78); }, {{sprite + 2, 78}}},
        {"pair 1 level",
         [&](RomImage& i) { EXPECT_TRUE(WriteSpellLevel(i, at, 1, 40)); },
         {{b + 18, 40}}},
        {"pair 0 spell",
         [&](RomImage& i) { EXPECT_TRUE(WriteSpellCode(i, at, 0, 6)); },
         {{b + 17, 6}}},
        {"own list", [&](RomImage& i) { WriteUseBaseClassList(i, at, false); }, {{b + 20, 0xFF}}},
        {"pair 2 level: no such pair",
         [&](RomImage& i) { EXPECT_FALSE(WriteSpellLevel(i, at, 2, 40)); },
         {}},
        {"pair 2 spell: no such pair",
         [&](RomImage& i) { EXPECT_FALSE(WriteSpellCode(i, at, 2, 6)); },
         {}},
    };
    for (const Case& c : cases) {
        // Every case works on a fresh copy, so an earlier write cannot hide or cause a difference.
        RomImage image = state.image;
        c.write(image);
        RomImage expected = state.image;
        for (const auto& [offset, value] : c.changed)
            expected[offset] = value;
        // The whole image is compared, which also catches stray writes far from the block. For a
        // pair that does not exist the list of changes is empty, so a refused write must leave the
        // image as it was.
        EXPECT_TRUE(image == expected) << c.field;
    }
}

TEST(StatBlockRecord, ListsEveryBlockUnderItsHeroNumberedWithinTheCharacter) {
    EditorState state = fixture::MakeState();
    const BlockContents b{}; // 17 bytes: class 0, no pairs
    fixture::WriteStatArea(state.image, {{b, b}, {b}, {b, b, b}, {b}});
    ASSERT_TRUE(ResolveTableOffsets(state));
    // Three names for four characters: the last character's label keeps its number but has an
    // empty name, giving " 1".
    state.lists.heroNames = {QStringLiteral("Ann"), QStringLiteral("Bo"), QStringLiteral("Cy")};

    EXPECT_EQ(StatBlockLabels(state),
              (QStringList{"Ann 1", "Ann 2", "Bo 1", "Cy 1", "Cy 2", "Cy 3", " 1"}));

    struct Case {
        unsigned block;
        std::optional<unsigned> character;
    };
    // The blocks per character are 2, 1, 3 and 1, so the ranges end at 2, 3, 6 and 7. Block 5 is
    // below 6 and belongs to character 2, while block 7 is past the last range and has no
    // character.
    for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {7, std::nullopt}})
        EXPECT_EQ(CharacterOfBlock(state, c.block), c.character) << c.block;
    EXPECT_EQ(CharacterBlockCount(state, 0), 2);
    EXPECT_EQ(CharacterBlockCount(state, 2), 3);
    EXPECT_EQ(CharacterBlockCount(state, 3), 1);
    EXPECT_EQ(CharacterBlockCount(state, 4), 0);
}

// Code 5 occurs at positions 0 and 2 and gives 0. Code 8 is not in the list and gives the last
// position, 4. An empty list has no last entry to fall back on, so the result is nullopt.
TEST(StatBlockRecord, ASpellCodeShowsItsFirstEntryOrTheLastEntryWhenNoneHasIt) {
    const CodeList spells = {{5, "A"}, {7, "B"}, {5, "C"}, {9, "D"}, {11, "E"}};
    EXPECT_EQ(SpellListPosition(spells, 5), 0u);
    EXPECT_EQ(SpellListPosition(spells, 9), 3u);
    EXPECT_EQ(SpellListPosition(spells, 8), 4u);
    EXPECT_EQ(SpellListPosition({}, 5), std::nullopt);
}

} // namespace
} // namespace halvard
