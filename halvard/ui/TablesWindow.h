#pragma once
// View > Tables: every table of the open image in the grid, edited in place. A stored cell is
// one step of the undo history, written through WriteImage as every window writes, and the open
// editor windows then show their records again; an undo or redo shows in the grid at once.

#include "core/EditorState.h"

#include <Table.h>

#include <QString>

class QWidget;

namespace desktop {
class TableGrid;
}

namespace halvard {

// Stores `text` in the cell as one step of the history over `state`: the refusal, with the
// import's wording, or empty when stored (or when the cell held that value already).
QString StoreTableCell(EditorState& state, recordkit::Table& table, int row, int column,
                       const QString& text);

// Opens the grid over the tables of `state` beside `from` (a child window of the main window's
// frame).
desktop::TableGrid* OpenTablesWindow(QWidget* from, EditorState& state);

} // namespace halvard
