/*
 * Checks how writes to an image are journaled and how recorded steps are undone and redone. The
 * journal tests use small bare images. The step tests start from a resolved fixture state,
 * construct a StepRecording before changing it, take the EditStep from finish() and play it back
 * with UndoStep and RedoStep. Copies of the whole state from before and after the change are the
 * expected results.
 */
#include "core/EditSteps.h"
#include "core/Shops.h"
#include "core/StatBlockMoves.h"
#include "core/StoreLayout.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace halvard {
namespace {

// The store layout is read from the offset held in the lists, because the store move in the tests
// needs state.stores filled. The checks are EXPECT ones since gtest's ASSERT macros can't be used
// in a function that returns a value.
EditorState Resolved() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    EXPECT_TRUE(ReadStoreLayout(state.image, state.lists.storeTableOffset, state.stores));
    return state;
}

// Compares the image and every part of the state a move may change, field by field, so that a
// field missing from the saved tables shows.
void ExpectSameState(const EditorState& actual, const EditorState& expected) {
    // A mismatch here tells only that the images differ, not at which offset.
    EXPECT_TRUE(actual.image == expected.image);
    EXPECT_EQ(actual.itemTableOffset, expected.itemTableOffset);
    EXPECT_EQ(actual.itemOffsets, expected.itemOffsets);
    EXPECT_EQ(actual.monsterTableOffset, expected.monsterTableOffset);
    EXPECT_EQ(actual.classTableOffset, expected.classTableOffset);
    EXPECT_EQ(actual.battleSpriteTableOffset, expected.battleSpriteTableOffset);
    EXPECT_EQ(actual.spellTableOffset, expected.spellTableOffset);
    EXPECT_EQ(actual.itemClassNamesOffset, expected.itemClassNamesOffset);
    EXPECT_EQ(actual.spellHeroMonsterNamesOffset, expected.spellHeroMonsterNamesOffset);
    EXPECT_EQ(actual.statBlockPointers, expected.statBlockPointers);
    EXPECT_EQ(actual.startDataOffset, expected.startDataOffset);
    EXPECT_EQ(actual.tablesRelocated, expected.tablesRelocated);
    EXPECT_EQ(actual.statBlockCount, expected.statBlockCount);
    EXPECT_EQ(actual.characterFirstBlocks, expected.characterFirstBlocks);
    EXPECT_EQ(actual.characterBlockEnds, expected.characterBlockEnds);
    EXPECT_EQ(actual.stores, expected.stores);
}

TEST(ImageJournal, RecordsWhatEachChangingWriteReplacedAndWrote) {
    RomImage image(16, 0x11);
    RomImage other(16, 0x11);
    ImageJournal journal(image);
    WriteImageByte(image, 3, 0x22);
    WriteImage(image, 3, std::array<std::uint8_t, 2>{0x22, 0x11}); // nothing changes
    // Only byte 14 changes, yet the edit is expected to hold both bytes of the write, the
    // unchanged 0x11 included. The write ends exactly at the end of the 16-byte image.
    WriteImage(image, 14, std::array<std::uint8_t, 2>{0x33, 0x11});
    // This image has the same contents but no journal, so its write must not show up among the
    // edits.
    WriteImageByte(other, 0, 0x44);

    const std::vector<ImageEdit> edits = journal.takeEdits();
    ASSERT_EQ(edits.size(), 2U);
    EXPECT_EQ(edits[0].offset, 3U);
    EXPECT_EQ(edits[0].before, std::vector<std::uint8_t>{0x11});
    EXPECT_EQ(edits[0].after, std::vector<std::uint8_t>{0x22});
    EXPECT_EQ(edits[1].offset, 14U);
    EXPECT_EQ(edits[1].before, (std::vector<std::uint8_t>{0x11, 0x11}));
    EXPECT_EQ(edits[1].after, (std::vector<std::uint8_t>{0x33, 0x11}));
    // Taking the edits empties the journal; a second call must not return them again.
    EXPECT_TRUE(journal.takeEdits().empty());
}

TEST(ImageJournal, ANestedJournalTakesTheWritesUntilItEnds) {
    RomImage image(4, 0);
    ImageJournal outer(image);
    {
        // The block bounds the inner journal's lifetime: the write to offset 0 belongs to it
        // alone, and the outer journal receives writes again once it is destroyed.
        ImageJournal inner(image);
        WriteImageByte(image, 0, 1);
        EXPECT_EQ(inner.takeEdits().size(), 1U);
    }
    WriteImageByte(image, 1, 1);
    const std::vector<ImageEdit> edits = outer.takeEdits();
    ASSERT_EQ(edits.size(), 1U);
    EXPECT_EQ(edits[0].offset, 1U);
}

// Every move of the stat-block area and of the stores, recorded as one step: undo gives back
// the image and the tables as they were, redo the moved ones.
TEST(EditSteps, UndoAndRedoOfAMoveRestoreTheImageAndTheTables) {
    const struct {
        const char* name;
        std::function<bool(EditorState&)> move;
    } cases[] = {
        {"add spell slot", [](EditorState& s) { return AddSpellSlot(s, 2).moved; }},
        {"remove spell slot", [](EditorState& s) { return RemoveSpellSlot(s, 0).moved; }},
        {"add stat block", [](EditorState& s) { return AddStatBlock(s, 11).moved; }},
        {"remove stat block", [](EditorState& s) { return RemoveStatBlock(s, 0).moved; }},
        {"add store slot", [](EditorState& s) { return AddStoreSlot(s.image, s.stores, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = Resolved();
        // Copied before the recording starts and the move runs, so it is what undo has to
        // reproduce.
        const EditorState before = state;
        StepRecording recording(state);
        ASSERT_TRUE(c.move(state));
        const EditStep step = recording.finish();
        // A move changes offsets or counts as well as bytes, so its step must carry the tables;
        // replaying bytes alone could not restore them.
        ASSERT_TRUE(step.tables.has_value());
        const EditorState after = state;

        UndoStep(state, step);
        ExpectSameState(state, before);
        RedoStep(state, step);
        ExpectSameState(state, after);
    }
}

TEST(EditSteps, AStepThatOnlyWritesBytesKeepsNoTablesAndOneWithoutChangesIsEmpty) {
    EditorState state = Resolved();
    StepRecording unchanged(state);
    // Writes back the value already there, which must leave the step empty.
    WriteImageByte(state.image, 0x100, state.image[0x100]);
    EXPECT_TRUE(unchanged.finish().changedNothing());

    StepRecording typed(state);
    // The cast wraps 0xFF to 0, so the new value differs from the old one whatever the fixture
    // holds.
    WriteImageByte(state.image, 0x100, static_cast<std::uint8_t>(state.image[0x100] + 1));
    const EditStep step = typed.finish();
    EXPECT_FALSE(step.changedNothing());
    EXPECT_FALSE(step.tables.has_value());
}

// Two steps joined (consecutive stores to one field, or a store and a move) undo to the state
// before the first and redo to the state after the second.
TEST(EditSteps, AppendedStepsUndoAndRedoAsOne) {
    EditorState state = Resolved();
    const EditorState before = state;
    EditStep joined;
    {
        StepRecording first(state);
        // The same byte takes 7, 8 and later 9. Undo has to put the old values back newest first;
        // going oldest first would end on 8 instead of the original byte.
        WriteImageByte(state.image, 0x100, 7);
        WriteImageByte(state.image, 0x100, 8);
        joined = first.finish();
    }
    {
        StepRecording second(state);
        WriteImageByte(state.image, 0x100, 9);
        // The first step wrote only bytes, so the tables of the joined step have to come from this
        // one.
        ASSERT_TRUE(AddSpellSlot(state, 2).moved);
        joined.append(second.finish());
    }
    const EditorState after = state;
    UndoStep(state, joined);
    ExpectSameState(state, before);
    RedoStep(state, joined);
    ExpectSameState(state, after);
}

} // namespace
} // namespace halvard
