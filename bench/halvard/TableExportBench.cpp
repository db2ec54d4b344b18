// Exporting every table of the 2 MiB demo image, beside opening it, in one run: building the
// tables' rows from the record readers, turning them into CSV text, and the whole export with
// its eleven files written to disk. Goal: the whole export takes at most 30 times the open.

#include "FixtureImage.h"
#include "core/OpenSave.h"
#include "core/TableExport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

const QString& DemoImagePath() {
    static const QString path = [] {
        const QString file = Scratch().filePath(QStringLiteral("halvard-demo.bin"));
        if (!fixture::WriteImageFile(fixture::BuildImage(), file))
            qFatal("cannot write the demo image");
        return file;
    }();
    return path;
}

EditorState StartedState() {
    EditorState state;
    state.lists = fixture::ShippedLists();
    state.itemOffsets = state.lists.itemRecordOffsets;
    return state;
}

void OpenDemoImage(benchmark::State& run) {
    EditorState state = StartedState();
    for (auto _ : run) {
        if (!OpenRom(state, DemoImagePath()))
            run.SkipWithError("the demo image did not open");
        benchmark::DoNotOptimize(state.statBlockCount);
    }
}

void BuildTableRows(benchmark::State& run) {
    EditorState state = StartedState();
    if (!OpenRom(state, DemoImagePath()))
        run.SkipWithError("the demo image did not open");
    for (auto _ : run) {
        const std::vector<ExportTable> tables = ExportTables(state);
        benchmark::DoNotOptimize(tables.data());
    }
}

void BuildCsvText(benchmark::State& run) {
    EditorState state = StartedState();
    if (!OpenRom(state, DemoImagePath()))
        run.SkipWithError("the demo image did not open");
    qint64 bytes = 0;
    for (auto _ : run) {
        bytes = 0;
        for (const ExportTable& table : ExportTables(state))
            bytes += ExportTableText(table).size();
        benchmark::DoNotOptimize(bytes);
    }
    run.counters["csv_bytes"] = static_cast<double>(bytes);
}

// What the command line does: open the image, then write every table.
void OpenAndExportToDisk(benchmark::State& run) {
    EditorState state = StartedState();
    const QString folder = Scratch().filePath(QStringLiteral("tables"));
    for (auto _ : run) {
        QString error;
        if (ExportRomFileTables(state, DemoImagePath(), folder, &error) != 11)
            run.SkipWithError(qPrintable(error));
    }
}

BENCHMARK(OpenDemoImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTableRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildCsvText)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAndExportToDisk)->Unit(benchmark::kMicrosecond);

} // namespace
