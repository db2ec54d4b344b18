// The table grid over the 2 MiB demo image, each table beside its own export in one run:
//   ShowTable/N    what the grid reads to show table N whole: the model's data() for every
//                  cell, the table's rows read afresh (as after any store or undo)
//   ExportTable/N  the rows of table N as the export builds them
//   StoreCell      one number typed into a cell of the items table and stored as the program
//                  stores it: the plan, one undo step through WriteImage, every window told
// Goals: showing any table takes at most twice its export (ratio of ShowTable/N to
// ExportTable/N at most 2), and a stored cell at most 1 ms of CPU time. In a Release build on a
// shared machine: ratios 1.0 (stat blocks) to 1.6 (names, whose short rows leave the cells'
// own cost in view), a stored cell about 5 to 20 us.

#include "FixtureImage.h"
#include "core/ImageTables.h"
#include "core/OpenSave.h"
#include "forms/EditHistory.h"
#include "ui/TablesWindow.h"

#include <TableBench.h>
#include <TableModel.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

// The tables GridTables gives; a run over another count is refused, so that bench.sh's goals
// name every table.
constexpr int kTables = 11;

// The demo image, opened as the open dialog opens it.
EditorState& DemoState() {
    static EditorState state = [] {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("halvard-demo.bin"));
        if (!fixture::WriteImageFile(fixture::BuildImage(), path))
            qFatal("cannot write the demo image");
        EditorState opened = fixture::MakeState();
        if (!OpenRom(opened, path))
            qFatal("the demo image did not open");
        return opened;
    }();
    return state;
}

void ShowTable(benchmark::State& run) {
    const auto tables = GridTables(DemoState());
    if (recordkit::Table* table = bench::TableOf(run, tables.all(), kTables))
        bench::ShowWholeTable(run, *table);
}

void ExportTable(benchmark::State& run) {
    const auto tables = GridTables(DemoState());
    if (const recordkit::Table* table = bench::TableOf(run, tables.all(), kTables))
        bench::ExportWholeTable(run, *table);
}

void StoreCell(benchmark::State& run) {
    EditorState& state = DemoState();
    EditHistory history(state);
    const ImageTables tables = GridTables(state);
    recordkit::Table& items = *tables.all().front();
    // The first column after the number and name that takes a typed number.
    int column = -1;
    for (int c = 0; c < items.columns().size() && column < 0; ++c) {
        if (items.choices(1, c).editor == recordkit::CellEditor::Number)
            column = c;
    }
    if (column < 0) {
        run.SkipWithError("the items table has no number cell");
        return;
    }
    recordkit::TableModel model(
        [&state](recordkit::Table& table, int row, int c, const QString& text) {
            return StoreTableCell(state, table, row, c, text);
        });
    model.setTable(&items);
    const QModelIndex cell = model.index(1, column);
    bool flip = false;
    for (auto _ : run) {
        flip = !flip;
        if (!model.setData(cell, flip ? QStringLiteral("1") : QStringLiteral("2")))
            run.SkipWithError("the value was refused");
    }
}

BENCHMARK(ShowTable)->DenseRange(0, kTables - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportTable)->DenseRange(0, kTables - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreCell)->Unit(benchmark::kMicrosecond);

} // namespace
