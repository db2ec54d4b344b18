// Reading every table of the 2 MiB demo image back, and comparing two demo images, each beside
// the export in the same run so that the ratios can be read off one report:
//   ExportEveryTable   the tables built and written as CSV files, the export's whole work
//   ImportEveryTable   those files read, every cell checked against the image; nothing differs,
//                      so nothing is written and each run does the same work
//   CompareDemoImages  two opened demo images, one with an edit in every field table, compared
//                      field by field and turned into the compare's CSV rows
// Goal: importing every table and comparing two images each take at most as long as exporting
// the tables (ratio to ExportEveryTable at most 1.0): the import reads and checks what the export
// wrote, and the compare reads every field twice but formats only the fields that differ. On a
// 2-core machine in a Release build, shared with other builds: export 80 to 110 ms real (5.7 ms
// CPU; writing eleven files through temporary files dominates), import 3 to 6.5 ms (2.7 ms CPU),
// compare 3 to 9.6 ms (2.9 ms CPU): ratios about 0.04 to 0.09 in real time, about 0.5 in CPU
// time.

#include "FixtureImage.h"
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "core/TableExport.h"
#include "core/TableImport.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

// The demo image, opened as the open dialog opens it.
EditorState OpenedDemoImage() {
    const QString path = Scratch().filePath(QStringLiteral("halvard-demo.bin"));
    if (!fixture::WriteImageFile(fixture::BuildImage(), path))
        qFatal("cannot write the demo image");
    EditorState state = fixture::MakeState();
    if (!OpenRom(state, path))
        qFatal("the demo image did not open");
    return state;
}

void ExportEveryTable(benchmark::State& run) {
    const EditorState state = OpenedDemoImage();
    const QString folder = Scratch().filePath(QStringLiteral("exported"));
    for (auto _ : run) {
        QString error;
        if (WriteExportTables(folder, ExportTables(state), &error) != 11)
            run.SkipWithError(qPrintable(error));
    }
}

void ImportEveryTable(benchmark::State& run) {
    EditorState state = OpenedDemoImage();
    const QString folder = Scratch().filePath(QStringLiteral("imported"));
    QString error;
    if (WriteExportTables(folder, ExportTables(state), &error) != 11)
        run.SkipWithError(qPrintable(error));
    for (auto _ : run) {
        const ImportOutcome outcome = ImportTables(state, folder);
        if (!outcome.ok || outcome.changed)
            run.SkipWithError(qPrintable(outcome.message));
    }
}

void CompareDemoImages(benchmark::State& run) {
    const EditorState a = OpenedDemoImage();
    EditorState b = a;
    // One field of each table changed, so that every table has a row to format.
    for (const fields::RecordTable* table : fields::AllTables()) {
        const fields::Field& field = table->fields.back();
        const auto value = fields::ReadValue(b, *table, field, 0);
        if (!value || !fields::WriteValue(b, *table, field, 0, *value == 0 ? 1 : 0))
            run.SkipWithError("a field could not be changed");
    }
    for (auto _ : run) {
        const std::vector<QStringList> rows = DifferenceRows(CompareImages(a, b));
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(ExportEveryTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImportEveryTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(CompareDemoImages)->Unit(benchmark::kMicrosecond);

} // namespace
