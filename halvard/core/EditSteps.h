#pragma once
// What one step of the user changed, so that it can be taken back and done again.
//
// A step is everything one user action writes: a store from a field, a click, a spell slot or a
// stat block moved. While a StepRecording lives, an ImageJournal collects every image write (the
// offset, the bytes replaced, the bytes written), and the resolved tables are compared before and
// after, because a stat-block or store move changes the offsets the editors work from as well as
// the bytes. Undoing a step writes the replaced bytes back in reverse order and puts the tables
// back as they were; redoing writes the new bytes in order and puts the later tables back. Both
// go through WriteImage like every other change. The tables are kept as they were rather than
// resolved again, so that an undo gives exactly the state the step started from.

#include "EditorState.h"

#include <optional>
#include <vector>

namespace halvard {

// The parts of the editor state that the table resolve and the stat-block and store moves set:
// every table offset, the stat-block index and the store layout.
struct ResolvedTables {
    std::uint32_t itemTableOffset = 0;
    std::vector<std::uint32_t> itemOffsets;
    std::uint32_t monsterTableOffset = 0;
    std::uint32_t classTableOffset = 0;
    std::uint32_t battleSpriteTableOffset = 0;
    std::uint32_t spellTableOffset = 0;
    std::uint32_t itemClassNamesOffset = 0;
    std::uint32_t spellHeroMonsterNamesOffset = 0;
    std::vector<std::uint32_t> statBlockPointers;
    std::uint32_t startDataOffset = 0;
    bool tablesRelocated = false;
    std::uint8_t statBlockCount = 0;
    std::vector<std::uint32_t> characterFirstBlocks;
    std::vector<std::uint8_t> characterBlockEnds;
    StoreLayout stores;
    bool operator==(const ResolvedTables&) const = default;
};

ResolvedTables TablesOf(const EditorState& state);
void RestoreTables(EditorState& state, const ResolvedTables& tables);

struct EditStep {
    struct TableChange {
        ResolvedTables before;
        ResolvedTables after;
    };

    std::vector<ImageEdit> edits;
    // Only when the step moved tables.
    std::optional<TableChange> tables;

    bool changedNothing() const { return edits.empty() && !tables; }
    // True when the step as a whole leaves every byte and table as it found them: typing that
    // went back to where it began.
    bool endsWhereItBegan() const;
    // This step followed by `later`, as one step.
    void append(EditStep later);
};

void UndoStep(EditorState& state, const EditStep& step);
void RedoStep(EditorState& state, const EditStep& step);

// Records one step of `state` from its making until finish().
class StepRecording {
public:
    explicit StepRecording(EditorState& state);
    EditStep finish();

private:
    EditorState& state_;
    ImageJournal journal_;
    ResolvedTables tablesBefore_;
};

} // namespace halvard
