// A hack folder of the 2 MiB demo image built and taken apart, from the files as the commands
// work, each beside its yardstick in the same run:
//   ImportTables   --import-tables of the hack's tables into a copy of the hacked image: every
//                  cell read and checked; nothing differs, so nothing is written
//   BuildHack      --build-hack: the rest patch applied to the clean image, the tables imported,
//                  the checksum updated and the image written
//   CompareImages  --compare of the clean and the hacked image
//   ExportHack     --export-hack into a new folder: the tables exported, the builds that find the
//                  rest patch's bytes, the patch and the files written
// Goals (CPU time): BuildHack at most 3 times ImportTables; ExportHack at most 12 times
// CompareImages. The export cannot come near one compare: it exports the tables, imports them twice
// (the second build proves that the folder gives HACKED back) and makes and checks the patch, and
// one import alone costs about what the compare does (the cells read from CSV text). In a Release
// build on a shared 15-core machine: ratios about 2 and 8 (HalvardEdit), 0.3 and 9 (Mirelle,
// whose import into the file in place is slower than the build's import in memory).
// The hack: a field edited, an item renamed, a stat block added, four bytes of code changed
// outside every table and the checksum updated.

#include "FixtureImage.h"
#include "core/HackSteps.h"
#include "core/ItemRecord.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/RecordFields.h"
#include "core/RomCompare.h"
#include "core/StatBlockMoves.h"
#include "core/TableImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

QString SaveImage(const QString& name, const RomImage& image) {
    const QString path = Scratch().filePath(name);
    if (!fixture::WriteImageFile(image, path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

RomImage HackedImage() {
    EditorState lists = fixture::MakeState();
    std::optional<EditorState> state =
        StateForRawImage(lists, fixture::BuildImage(), QString(), FileBytes());
    if (!state)
        qFatal("the demo image did not open");
    WriteField(state->image, state->itemOffsets.at(4), item::kValue, 1234);
    state->itemClassNames.names[1] = "Gleamer";
    RefreshNameLists(*state);
    if (!AddStatBlock(*state, 11).moved)
        qFatal("the stat block could not be added");
    WriteImage(state->image, 0x300, std::vector<std::uint8_t>{0x4E, 0x71, 0x4E, 0x75});
    UpdateChecksum(*state);
    return ImageToSave(*state);
}

struct Files {
    QString clean = SaveImage(QStringLiteral("clean.bin"), fixture::BuildImage());
    QString hacked = SaveImage(QStringLiteral("hacked.bin"), HackedImage());
    QString hack = Scratch().filePath(QStringLiteral("hack"));
    EditorState lists = fixture::MakeState();
    Files() {
        const desktop::HackOutcome exported =
            desktop::ExportHackFolder(clean, hacked, hack, HackSteps(lists));
        if (!exported.ok)
            qFatal("%s", qPrintable(exported.message));
    }
};

Files& Demo() {
    static Files files;
    return files;
}

void ImportTables(benchmark::State& run) {
    Files& files = Demo();
    const QString tables = files.hack + QStringLiteral("/tables");
    for (auto _ : run) {
        EditorState state = files.lists;
        const ImportOutcome outcome = ImportRomFileTables(state, tables, files.hacked);
        if (!outcome.ok || outcome.changed)
            run.SkipWithError(qPrintable(outcome.message));
    }
}

void BuildHack(benchmark::State& run) {
    Files& files = Demo();
    const QString out = Scratch().filePath(QStringLiteral("out.bin"));
    for (auto _ : run) {
        const desktop::HackOutcome built =
            desktop::BuildHackFile(files.clean, files.hack, out, HackSteps(files.lists));
        if (!built.ok)
            run.SkipWithError(qPrintable(built.message));
    }
}

void CompareImages(benchmark::State& run) {
    Files& files = Demo();
    for (auto _ : run) {
        QByteArray csv;
        QString error;
        if (!CompareRomFiles(files.lists, files.clean, files.hacked, &csv, &error))
            run.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(csv.data());
    }
}

void ExportHack(benchmark::State& run) {
    Files& files = Demo();
    const QString folder = Scratch().filePath(QStringLiteral("exported"));
    for (auto _ : run) {
        const desktop::HackOutcome exported =
            desktop::ExportHackFolder(files.clean, files.hacked, folder, HackSteps(files.lists));
        if (!exported.ok)
            run.SkipWithError(qPrintable(exported.message));
        run.PauseTiming();
        QDir(folder).removeRecursively();
        run.ResumeTiming();
    }
}

BENCHMARK(ImportTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildHack)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareImages)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHack)->Unit(benchmark::kMillisecond);

} // namespace
