#include "TablesWindow.h"

#include "core/ImageTables.h"
#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/StateEvents.h"

#include <TableGrid.h>

#include <memory>

namespace halvard {

QString StoreTableCell(EditorState& state, recordkit::Table& table, int row, int column,
                       const QString& text) {
    const recordkit::CellPlan plan = table.plan(row, column, text);
    if (!plan.accepted())
        return plan.refusal;
    if (plan.writes.empty())
        return {};
    {
        const UserStep step(state);
        StoreWrites(state.image, plan.writes);
    }
    // The open editor windows show the stored value, as after an undo.
    emit StateEvents::of(state).shownAgain();
    return {};
}

desktop::TableGrid* OpenTablesWindow(QWidget* from, EditorState& state) {
    auto tables = std::make_shared<ImageTables>(GridTables(state));
    std::vector<recordkit::Table*> shown;
    for (const auto& table : tables->all())
        shown.push_back(table.get());
    auto* grid = new desktop::TableGrid(
        {std::move(shown), tables},
        [&state](recordkit::Table& table, int row, int column, const QString& text) {
            return StoreTableCell(state, table, row, column, text);
        },
        [](const QString& text) { ShowMessage(text, QMessageBox::Warning); });
    // Whatever changes the image shows in the grid at once: each store of another window, an
    // import or a stat block moved is a step of the history, and so is each undo and redo.
    if (EditHistory* history = EditHistory::of(state)) {
        QObject::connect(&history->stack(), &QUndoStack::indexChanged, grid,
                         &desktop::TableGrid::refresh);
    }
    ShowEditorWindow(from, grid);
    return grid;
}

} // namespace halvard
