#pragma once
// What the grid benchmarks of both programs measure on one table: showing it whole through the
// grid's model, and building its export's rows, so that the two stand side by side in one run.

#include <Table.h>
#include <TableModel.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

// Table run.range(0) of `tables`, named in the run's label; none, with the run skipped, when the
// program gives another number of tables than `expected` (bench.sh's goals name each table).
template <typename Table>
Table* TableOf(benchmark::State& run, const std::vector<std::unique_ptr<Table>>& tables,
               int expected) {
    if (static_cast<int>(tables.size()) != expected) {
        run.SkipWithError("GridTables gives another number of tables");
        return nullptr;
    }
    Table* table = tables[static_cast<std::size_t>(run.range(0))].get();
    run.SetLabel(table->name().toStdString());
    return table;
}

// The model's data() for every cell, its rows read afresh as after any store or undo.
inline void ShowWholeTable(benchmark::State& run, recordkit::Table& table) {
    recordkit::TableModel model(
        [](recordkit::Table&, int, int, const QString&) { return QString(); });
    model.setTable(&table);
    for (auto _ : run) {
        model.refresh();
        qint64 characters = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                characters += model.data(model.index(r, c)).toString().size();
        }
        benchmark::DoNotOptimize(characters);
    }
}

// The rows of the table as the export builds them.
inline void ExportWholeTable(benchmark::State& run, const recordkit::Table& table) {
    for (auto _ : run) {
        const std::vector<QStringList> rows = table.exportRows();
        benchmark::DoNotOptimize(rows.data());
    }
}

} // namespace bench
