/*
 * Takes a user's step back and does it again, and joins or compares steps. Image bytes and
 * resolved tables travel separately: the bytes as edits in the order they were written, the tables
 * as one copy from before and one from after. A StepRecording copies the tables when it is made
 * and compares them in finish(), so it has to be made before the step's first write.
 */
#include "EditSteps.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace halvard {

// The values are matched to the members of ResolvedTables by position, so the order here has to
// follow the declaration. Neighbouring offsets share a type, and a swapped pair would still
// compile.
ResolvedTables TablesOf(const EditorState& state) {
    return {state.itemTableOffset,
            state.itemOffsets,
            state.monsterTableOffset,
            state.classTableOffset,
            state.battleSpriteTableOffset,
            state.spellTableOffset,
            state.itemClassNamesOffset,
            state.spellHeroMonsterNamesOffset,
            state.statBlockPointers,
            state.startDataOffset,
            state.tablesRelocated,
            state.statBlockCount,
            state.characterFirstBlocks,
            state.characterBlockEnds,
            state.stores};
}

// Sets the tables only; the image bytes have to be put back separately, as UndoStep and RedoStep
// do.
void RestoreTables(EditorState& state, const ResolvedTables& tables) {
    state.itemTableOffset = tables.itemTableOffset;
    state.itemOffsets = tables.itemOffsets;
    state.monsterTableOffset = tables.monsterTableOffset;
    state.classTableOffset = tables.classTableOffset;
    state.battleSpriteTableOffset = tables.battleSpriteTableOffset;
    state.spellTableOffset = tables.spellTableOffset;
    state.itemClassNamesOffset = tables.itemClassNamesOffset;
    state.spellHeroMonsterNamesOffset = tables.spellHeroMonsterNamesOffset;
    state.statBlockPointers = tables.statBlockPointers;
    state.startDataOffset = tables.startDataOffset;
    state.tablesRelocated = tables.tablesRelocated;
    state.statBlockCount = tables.statBlockCount;
    state.characterFirstBlocks = tables.characterFirstBlocks;
    state.characterBlockEnds = tables.characterBlockEnds;
    state.stores = tables.stores;
}

void EditStep::append(EditStep later) {
    edits.insert(edits.end(), std::make_move_iterator(later.edits.begin()),
                 std::make_move_iterator(later.edits.end()));
    if (!later.tables)
        return;
    // This step's `before` stays and only `after` moves on: A to B followed by B to C becomes A to
    // C.
    if (tables)
        tables->after = std::move(later.tables->after);
    else
        tables = std::move(later.tables);
}

bool EditStep::endsWhereItBegan() const {
    if (tables && !(tables->before == tables->after))
        return false;
    // Each byte's value before the first edit that touched it, and after the last.
    std::map<std::size_t, std::pair<std::uint8_t, std::uint8_t>> bytes;
    // try_emplace keeps the first `before` stored for an offset, while the last `after` replaces
    // the one before it. A byte going from 5 to 7 and back to 5 ends as the pair (5, 5),
    // unchanged.
    for (const ImageEdit& edit : edits) {
        for (std::size_t k = 0; k < edit.after.size(); ++k) {
            const auto [byte, first] = bytes.try_emplace(edit.offset + k, edit.before[k], 0);
            byte->second.second = edit.after[k];
        }
    }
    return std::all_of(bytes.begin(), bytes.end(),
                       [](const auto& byte) { return byte.second.first == byte.second.second; });
}

void UndoStep(EditorState& state, const EditStep& step) {
    // Later edits may overlap earlier ones, so they are taken back first.
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        WriteImage(state.image, edit->offset, edit->before);
    if (step.tables)
        RestoreTables(state, step.tables->before);
}

void RedoStep(EditorState& state, const EditStep& step) {
    for (const ImageEdit& edit : step.edits)
        WriteImage(state.image, edit.offset, edit.after);
    if (step.tables)
        RestoreTables(state, step.tables->after);
}

StepRecording::StepRecording(EditorState& state)
    : state_(state), journal_(state.image), tablesBefore_(TablesOf(state)) {}

EditStep StepRecording::finish() {
    EditStep step{journal_.takeEdits(), std::nullopt};
    // Stored only when the tables differ, so that changedNothing() can hold for a step without
    // edits.
    if (ResolvedTables after = TablesOf(state_); after != tablesBefore_)
        step.tables = EditStep::TableChange{tablesBefore_, std::move(after)};
    return step;
}

} // namespace halvard
