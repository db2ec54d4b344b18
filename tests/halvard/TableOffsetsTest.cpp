/*
 * Checks how ResolveTableOffsets turns the pointers stored in a ROM image into the table offsets
 * and stat block pointers kept in EditorState, and how RefreshStatBlockPointers later rereads
 * those pointers. The tests take a fresh fixture state, change pointers or bytes in its image,
 * resolve, then compare the state and sometimes the image itself, because resolving may also clear
 * two slots. Refreshing relies on an earlier successful resolve, which sets how many pointers the
 * state holds.
 */
#include "core/TableOffsets.h"
#include "core/StatBlocks.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

constexpr std::uint32_t kSlots = rom::kStatBlockPointerTable;

// A slot is a four-byte long whose pointer sits after the first byte, so slot 30 starts 120 bytes
// into the table.
std::uint32_t Slot(std::uint32_t i) {
    return kSlots + 4 * i;
}

// Writes the given values into slots 0, 1, ... of the pointer table.
void WriteSlots(RomImage& image, const std::vector<std::uint32_t>& values) {
    // Slots past the last value keep what they held, so a test that needs a shorter table has to
    // zero the rest itself.
    for (std::uint32_t i = 0; i < values.size(); ++i)
        WriteRomPointer(image, Slot(i), values[i]);
}

TEST(ResolveTableOffsets, FillsEveryOffsetOfTheFixtureImage) {
    EditorState state = fixture::MakeState();
    ASSERT_TRUE(ResolveTableOffsets(state));

    EXPECT_EQ(state.monsterTableOffset, 0x1B1A66u);
    EXPECT_EQ(state.battleSpriteTableOffset, 0x1F806u);
    EXPECT_EQ(state.itemTableOffset, fixture::kItemTable);
    EXPECT_EQ(state.spellTableOffset, fixture::kSpellTable);
    EXPECT_EQ(state.spellHeroMonsterNamesOffset, fixture::kSpellHeroMonsterNames);
    // The start data begins right after the byte that ends the stat area, and the class table
    // follows 192 bytes later.
    EXPECT_EQ(state.startDataOffset, fixture::kStatAreaEnd + 1);
    EXPECT_EQ(state.classTableOffset, fixture::kStatAreaEnd + 193);
    EXPECT_LT(state.itemClassNamesOffset, fixture::kClassNames);
    EXPECT_FALSE(state.tablesRelocated);
    ASSERT_EQ(state.statBlockPointers.size(), 30u);
    EXPECT_EQ(state.statBlockPointers[0], 0x1EE2F0u);
    // This counts blocks, not pointers: there is one pointer per character, and a character can
    // own several blocks.
    EXPECT_EQ(state.statBlockCount, fixture::kBlockCount);
    EXPECT_EQ(FindStatAreaEnd(state), fixture::kStatAreaEnd);

    ASSERT_EQ(state.itemOffsets.size(), 128u);
    for (std::uint32_t j = 0; j < 128; ++j)
        EXPECT_EQ(state.itemOffsets[j], state.itemTableOffset + 16 * j);
    EXPECT_EQ(state.itemOffsets.back(), state.itemTableOffset + 2032);
}

// Moving only the pointer must move all the item offsets, which shows that they are derived from
// the image and not from a fixed address.
TEST(ResolveTableOffsets, ItemOffsetsFollowTheItemTablePointer) {
    EditorState state = fixture::MakeState();
    WriteRomPointer(state.image, rom::kItemTablePointer, 0x30000);
    ASSERT_TRUE(ResolveTableOffsets(state));
    EXPECT_EQ(state.itemOffsets.front(), 0x30000u);
    EXPECT_EQ(state.itemOffsets.back(), 0x30000u + 2032);
}

struct RelocationCase {
    std::uint32_t pointer;
    bool relocated;
};

TEST(ResolveTableOffsets, TablesRelocatedWhenThePointerAt1EE014ReadsBelow1CCF00) {
    // The first two values pin the limit as strict: 0x1CCF00 itself is not relocated, one less is.
    // A pointer of 0 counts as relocated too, and resolving still succeeds with it.
    for (const RelocationCase c :
         {RelocationCase{0x1CCF00, false}, {0x1CCEFF, true}, {0x1EE92B, false}, {0x000000, true}}) {
        EditorState state = fixture::MakeState();
        WriteRomPointer(state.image, rom::kTrailingTablePointer, c.pointer);
        ASSERT_TRUE(ResolveTableOffsets(state));
        EXPECT_EQ(state.tablesRelocated, c.relocated) << std::hex << c.pointer;
    }
}

struct WalkCase {
    const char* name;
    std::vector<std::uint32_t> slotValues; // from slot 0; later slots are zero
    // Counts the entries kept, including the one at which the walk stops but not the successor
    // that stopped it.
    std::size_t expectedLength;
};

TEST(ResolveTableOffsets, WalkStopsAfterTheEntryWhoseSuccessorFallsOrRisesOver150) {
    const std::uint32_t b = 0x1EE2F0;
    const WalkCase cases[] = {
        {"a rise of 150 continues", {b, b + 150, b + 300}, 3},
        {"a rise of 151 ends after the current entry", {b, b + 150, b + 301}, 2},
        {"a fall ends the walk", {b, b + 20, b + 10, b + 30}, 2},
        {"an equal successor continues", {b, b, b + 17}, 3},
        {"the first slot alone", {b, b + 151}, 1},
    };
    for (const WalkCase& c : cases) {
        EditorState state = fixture::MakeState();
        // Zeroing 32 slots first removes the fixture's own pointers, so the slot after the listed
        // values reads 0. That is a fall, and it ends the walk: b, b + 150, b + 300, 0 gives three
        // entries.
        WriteSlots(state.image, std::vector<std::uint32_t>(32, 0));
        WriteSlots(state.image, c.slotValues);
        ASSERT_TRUE(ResolveTableOffsets(state)) << c.name;
        EXPECT_EQ(state.statBlockPointers.size(), c.expectedLength) << c.name;
        for (std::size_t i = 0; i < c.expectedLength; ++i)
            EXPECT_EQ(state.statBlockPointers[i], c.slotValues[i]) << c.name;
    }
}

TEST(ResolveTableOffsets, Slot30Holding1EE7BEAtIndex29ClearsSlots30And31) {
    EditorState state = fixture::MakeState();
    WriteRomPointer(state.image, Slot(30), 0x1EE7BE);
    WriteRomPointer(state.image, Slot(31), 0x1EE7CF);
    // The marker shows that the repair clears only the pointer bytes and leaves the rest of the
    // slot alone.
    state.image[Slot(30)] = 0xAB; // the long's first byte is not part of the pointer
    ASSERT_TRUE(ResolveTableOffsets(state));
    EXPECT_EQ(state.statBlockPointers.size(), 30u);
    EXPECT_EQ(ReadRomPointer(state.image, Slot(30)), 0u);
    EXPECT_EQ(ReadRomPointer(state.image, Slot(31)), 0u);
    EXPECT_EQ(state.image[Slot(30)], 0xAB);
}

// The repair does not depend on the stop rule: slot 30 holding 0x1EE7BE after index 29 is
// cleared, with slot 31, also when that value falls below slot 29 or rises more than 150 above.
TEST(ResolveTableOffsets, TheRepairAtIndex29HoldsWhereTheWalkWouldStopAnyway) {
    struct Case {
        const char* name;
        // With 43, slot 29 holds 0x1EE2F0 + 1247 = 0x1EE7CF, 17 above 0x1EE7BE. With 0, it holds
        // 0x1EE2F0, and slot 30 is a rise of 1230.
        std::uint32_t step; // slot i holds 0x1EE2F0 + step * i for i = 0 to 29
    };
    const Case cases[] = {
        {"slot 30 falls below slot 29 (0x1EE7CF)", 43},
        {"slot 30 rises more than 150 above slot 29 (0x1EE2F0)", 0},
    };
    for (const Case& c : cases) {
        EditorState state = fixture::MakeState();
        for (std::uint32_t i = 0; i < 30; ++i)
            WriteRomPointer(state.image, Slot(i), 0x1EE2F0 + c.step * i);
        WriteRomPointer(state.image, Slot(30), 0x1EE7BE);
        WriteRomPointer(state.image, Slot(31), 0x1EE7CF);
        // Taken after the setup and before resolving, so comparing whole images proves that
        // nothing but slots 30 and 31 changed.
        RomImage expected = state.image;
        WriteRomPointer(expected, Slot(30), 0);
        WriteRomPointer(expected, Slot(31), 0);

        ASSERT_TRUE(ResolveTableOffsets(state)) << c.name;
        EXPECT_EQ(state.statBlockPointers.size(), 30u) << c.name;
        EXPECT_TRUE(state.image == expected) << c.name;
    }
}

TEST(ResolveTableOffsets, The1EE7BEValueAtAnyOtherIndexRepairsNothing) {
    // Slot 29 holds 0x1EE7BE: met at index 28, it is an ordinary rise.
    EditorState state = fixture::MakeState();
    const std::uint32_t slot28 = ReadRomPointer(state.image, Slot(28));
    // The subtraction is unsigned, so a slot 28 above 0x1EE7BE would wrap to a huge number and
    // fail here as well. Passing means that the step into slot 29 neither falls nor rises too far.
    ASSERT_LE(0x1EE7BEu - slot28, 150u);
    WriteRomPointer(state.image, Slot(29), 0x1EE7BE);
    WriteRomPointer(state.image, Slot(30), 0x1EE7C0);
    // A fall after slot 30 ends the walk there, giving 31 entries, numbered 0 to 30.
    WriteRomPointer(state.image, Slot(31), 0x100);
    ASSERT_TRUE(ResolveTableOffsets(state));
    EXPECT_EQ(state.statBlockPointers.size(), 31u);
    EXPECT_EQ(ReadRomPointer(state.image, Slot(30)), 0x1EE7C0u);
    EXPECT_EQ(ReadRomPointer(state.image, Slot(31)), 0x100u);
}

struct BadImageCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they use only their
    // argument and namespace-level names.
    void (*spoil)(RomImage&);
};

TEST(ResolveTableOffsets, RefusesImagesItCannotReadWithoutLeavingThem) {
    // A table may start inside the image and still be refused: 128 items of 16 bytes from 0x1FF900
    // run to 0x200100, beyond the 0x200000 that other cases use as past the end.
    const BadImageCase cases[] = {
        {"empty", [](RomImage& image) { image.clear(); }},
        {"one byte", [](RomImage& image) { image.resize(1); }},
        {"ends inside slot 32", [](RomImage& image) { image.resize(0x1EE2F3); }},
        {"item table past the end",
         [](RomImage& image) { WriteRomPointer(image, rom::kItemTablePointer, 0x1FF900); }},
        {"spell table past the end",
         [](RomImage& image) { WriteRomPointer(image, rom::kSpellTablePointer, 0xFFFFFF); }},
        {"class table past the end",
         [](RomImage& image) { WriteRomPointer(image, rom::kClassTablePointer, 0x1FFFF0); }},
        {"start data past the end",
         [](RomImage& image) { WriteRomPointer(image, rom::kStartDataPointer, 0x200000); }},
        {"name table past the end",
         [](RomImage& image) {
             WriteRomPointer(image, rom::kSpellHeroMonsterNamesPointer, 0x200000);
         }},
        {"stat blocks past the end",
         [](RomImage& image) { WriteRomPointer(image, Slot(0), 0x3FFFFF); }},
        {"no end byte",
         [](RomImage& image) {
             // Filling up to the last byte leaves the search for the end of the stat area nothing
             // to find.
             std::fill(image.begin() + rom::kFirstStatBlock, image.end(), std::uint8_t{0x01});
         }},
        {"slots rising to the end of a short image",
         [](RomImage& image) {
             image.resize(0x1EE300);
             // The bound admits only slots that fit whole in the shortened image. Values rise by
             // one, so neither stop condition ends the walk before the image does.
             for (std::uint32_t i = 0; 4 * i + 4 <= 0x1EE300 - kSlots; ++i)
                 WriteRomPointer(image, Slot(i), 0x1EE2F0 + i);
         }},
    };
    for (const BadImageCase& c : cases) {
        EditorState state = fixture::MakeState();
        c.spoil(state.image);
        EXPECT_FALSE(ResolveTableOffsets(state)) << c.name;
    }
}

// The re-read covers only the entries the vector already has, so slot 30 is neither added nor
// cleared, although it holds the value that resolving repairs after index 29.
TEST(RefreshStatBlockPointers, RereadsInPlaceWithoutResizingOrRepairing) {
    EditorState state = fixture::MakeState();
    ASSERT_TRUE(ResolveTableOffsets(state));
    // Character 5 onwards moved up by two bytes; slot 30 now holds the value that the open
    // would repair.
    for (std::uint32_t i = 5; i < 30; ++i)
        WriteRomPointer(state.image, Slot(i), state.statBlockPointers[i] + 2);
    WriteRomPointer(state.image, Slot(30), 0x1EE7BE);
    RefreshStatBlockPointers(state);
    ASSERT_EQ(state.statBlockPointers.size(), 30u);
    EXPECT_EQ(state.statBlockPointers[4], ReadRomPointer(state.image, Slot(4)));
    EXPECT_EQ(state.statBlockPointers[5], ReadRomPointer(state.image, Slot(5)));
    EXPECT_EQ(state.statBlockPointers[29], ReadRomPointer(state.image, Slot(29)));
    EXPECT_EQ(ReadRomPointer(state.image, Slot(30)), 0x1EE7BEu);

    // The stop rule ends the re-read: entries behind a fall keep their old values.
    const std::uint32_t old9 = state.statBlockPointers[9];
    const std::uint32_t old10 = state.statBlockPointers[10];
    // 0x1EE000 lies below slot 8, so the re-read stops after index 8.
    WriteRomPointer(state.image, Slot(9), 0x1EE000);
    // Slot 10 gets a new value so that a re-read running on past the fall would show up as a
    // changed entry 10.
    WriteRomPointer(state.image, Slot(10), old10 + 5);
    RefreshStatBlockPointers(state);
    EXPECT_EQ(state.statBlockPointers[8], ReadRomPointer(state.image, Slot(8)));
    EXPECT_EQ(state.statBlockPointers[9], old9);
    EXPECT_EQ(state.statBlockPointers[10], old10);
}

} // namespace
} // namespace halvard
