#pragma once
// Turning the fixed pointer locations of an opened image into table offsets.

#include "EditorState.h"

namespace halvard {

// Gives a fresh editor state its Data folder lists: `lists`, and itemOffsets sized (and seeded)
// from Data/ItemOffsets.txt.
void ApplyReferenceLists(EditorState& state, const ReferenceLists& lists);

// Fills every table offset of the state from the image: the fixed pointers, the walk of the
// stat-block pointer table at 0x1EE270 (which zeroes slots 30 and 31 when slot 30 holds
// 0x1EE7BE while the walk is at slot 29), itemOffsets, tablesRelocated and the stat-block count
// with its per-character index.
//
// Returns false, reading nothing outside the image, when the image is too short for the fixed
// pointer locations, when a table or stat block a pointer names lies outside the image, or when
// the stat-block area has no end byte. The state is then partly filled and must be discarded
// (the open operation resolves a state of its own and keeps it only on success).
bool ResolveTableOffsets(EditorState& state);

// Re-reads statBlockPointers in place after stat-block data has moved: the walk of
// ResolveTableOffsets with the same stop rules, without resizing the list and without the
// repair of slots 30 and 31. Callers that need a list of a new length resolve afterwards.
void RefreshStatBlockPointers(EditorState& state);

} // namespace halvard
