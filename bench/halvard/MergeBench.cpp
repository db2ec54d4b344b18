// --merge of two hacks of the 2 MiB demo image beside one --compare of a pair of them, from the
// files to the written image and to the CSV text. Each hack changes one field of every field
// table and bytes outside every table, the two apart from each other, so that the merge takes
// cells of every table and runs of bytes from THEIRS. Goal: the merge costs at most three times
// the compare (ratio to CompareFiles at most 3 in CPU time): it reads three images where the
// compare reads two, exports the tables of each and reads THEIRS' changes back into MINE.

#include "FixtureImage.h"
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "core/RomMerge.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

// The demo image with a field of every field table changed, apart for each `hack` (0 or 1): the
// last field of record `hack`, or of a table of fixed values its last field but `hack`; and the
// byte at `byte` changed. Written to a file of that name.
QString WriteHack(const char* name, int hack, std::uint32_t byte) {
    const QString path = Scratch().filePath(QLatin1String(name));
    EditorState state = fixture::MakeState();
    if (!fixture::WriteImageFile(fixture::BuildImage(), path) || !OpenRom(state, path))
        qFatal("cannot write the demo image");
    for (const fields::RecordTable* table : fields::AllTables()) {
        const bool perField = table->rows == fields::Rows::PerField;
        const int at = perField ? 0 : hack;
        const fields::Field& field =
            table->fields[table->fields.size() - 1 - static_cast<std::size_t>(perField ? hack : 0)];
        const auto value = fields::ReadValue(state, *table, field, at);
        if (!value || !fields::WriteValue(state, *table, field, at, *value == 0 ? 1 : 0))
            qFatal("a field could not be changed");
    }
    WriteImage(state.image, byte, std::vector<std::uint8_t>{0x5A});
    if (!fixture::WriteImageFile(state.image, path))
        qFatal("cannot write a hack");
    return path;
}

const QStringList& Files() {
    static const QStringList files = [] {
        const QString base = Scratch().filePath(QStringLiteral("base.bin"));
        if (!fixture::WriteImageFile(fixture::BuildImage(), base))
            qFatal("cannot write the demo image");
        return QStringList{base, WriteHack("mine.bin", 0, 0x1F0000),
                           WriteHack("theirs.bin", 1, 0x1F0100),
                           Scratch().filePath(QStringLiteral("merged.bin"))};
    }();
    return files;
}

void CompareFiles(benchmark::State& run) {
    const EditorState lists = fixture::MakeState();
    for (auto _ : run) {
        QByteArray csv;
        QString error;
        if (!CompareRomFiles(lists, Files()[0], Files()[2], &csv, &error))
            run.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(csv.data());
    }
}

void MergeFiles(benchmark::State& run) {
    const EditorState lists = fixture::MakeState();
    for (auto _ : run) {
        const MergeOutcome merged = MergeRomFiles(lists, Files(), {});
        if (!merged.ok)
            run.SkipWithError(qPrintable(merged.message));
    }
}

BENCHMARK(CompareFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeFiles)->Unit(benchmark::kMillisecond);

} // namespace
