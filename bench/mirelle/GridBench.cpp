// The table grid over the 4 MiB demo ROM, each table beside its own export in one run:
//   ShowTable/N    what the grid reads to show table N whole: the model's data() for every
//                  cell, the table's rows read afresh (as after any store or undo)
//   ExportTable/N  the rows of table N as the export builds them
//   StoreCell      one number typed into an enemy's cell and stored as the main window stores
//                  it: the plan, one step of Edit > Undo written into the file through its
//                  journal, the frames told
// Goals: showing any table takes at most twice its export (ratio of ShowTable/N to
// ExportTable/N at most 2), and a stored cell at most 1 ms of CPU time (the writes' waits for
// the disk are not CPU time). In a Release build on a shared machine: ratios about 1.0, a stored
// cell about 0.3 ms of CPU time (0.7 ms real, the journal's syncs).
#include "SfcRomBuilder.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "forms/Seams.h"
#include "ui/Form1.h"

#include <TableBench.h>
#include <TableModel.h>

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace mirelle;

// The tables GridTables gives; a run over another count is refused, so that bench.sh's goals
// name every table.
constexpr int kTables = 7;

QString DemoImagePath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bench.sfc"));
        fixtures::WriteFile(file, fixtures::BuildSfcRom());
        return file;
    }();
    return path;
}

RomFile& DemoRom() {
    static RomFile rom;
    if (!rom.IsOpen() && !rom.Open(DemoImagePath()))
        qFatal("the demo ROM did not open");
    return rom;
}

void ShowTable(benchmark::State& run) {
    const auto tables = GridTables(DemoRom());
    if (recordkit::Table* table = bench::TableOf(run, tables, kTables))
        bench::ShowWholeTable(run, *table);
}

void ExportTable(benchmark::State& run) {
    const auto tables = GridTables(DemoRom());
    if (const recordkit::Table* table = bench::TableOf(run, tables, kTables))
        bench::ExportWholeTable(run, *table);
}

void StoreCell(benchmark::State& run) {
    DemoRom().Close(); // the window takes the ROM's lock
    Form1 form;
    form.show();
    form.OpenRomAt(DemoImagePath());
    const auto tables = GridTables(form.Rom());
    recordkit::Table* enemies = nullptr;
    for (const auto& table : tables) {
        if (table->name() == QStringLiteral("enemies"))
            enemies = table.get();
    }
    const int column = enemies ? static_cast<int>(enemies->columns().indexOf("HP")) : -1;
    if (column < 0) {
        run.SkipWithError("no enemies table with an HP column");
        return;
    }
    bool flip = false;
    for (auto _ : run) {
        flip = !flip;
        const QString refusal = form.StoreTableCell(
            *enemies, 3, column, flip ? QStringLiteral("1") : QStringLiteral("2"));
        if (!refusal.isEmpty())
            run.SkipWithError(qPrintable(refusal));
    }
}

BENCHMARK(ShowTable)->DenseRange(0, kTables - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportTable)->DenseRange(0, kTables - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreCell)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A benchmark never waits for a dialog.
    SetMessageHandler([](QWidget*, QMessageBox::Icon, const QString&, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
