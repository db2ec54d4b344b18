// A hack folder of the 4 MiB demo image built and taken apart, from the files as the commands
// work, each beside its yardstick in the same run:
//   ImportTables   --import-tables of the hack's tables into a copy of the hacked ROM: every cell
//                  read and checked; nothing differs, so nothing is written
//   BuildHack      --build-hack: the rest patch applied to the clean ROM, the tables imported,
//                  the checksum updated and the ROM written
//   CompareRoms    --compare of the clean and the hacked ROM
//   ExportHack     --export-hack into a new folder: the tables exported, the builds that find the
//                  rest patch's bytes, the patch and the files written
// Goals (CPU time): BuildHack at most 3 times ImportTables; ExportHack at most 12 times
// CompareRoms. The export cannot come near one compare: it exports the tables, imports them twice
// (the second build proves that the folder gives HACKED back) and makes and checks the patch, and
// one import alone costs about what the compare does (the cells read from CSV text). In a Release
// build on a shared 15-core machine: ratios about 2 and 8 (HalvardEdit), 0.3 and 9 (Mirelle,
// whose import into the file in place is slower than the build's import in memory).
// The hack: an enemy's HP edited, a byte of code changed outside every table and
// the checksum pair updated.
#include "SfcRomBuilder.h"
#include "core/HackSteps.h"
#include "core/RomCompare.h"
#include "core/TableImport.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace mirelle;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

QString SaveRom(const QString& name, const QByteArray& bytes) {
    const QString path = Scratch().filePath(name);
    if (!fixtures::WriteFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray HackedRom() {
    QByteArray rom = fixtures::BuildSfcRom();
    const qint64 hp = fixtures::EnemyStatOffset(4);
    fixtures::PokeByte(rom, hp, static_cast<quint8>(rom[hp] + 7));
    fixtures::PokeByte(rom, 0x8000, static_cast<quint8>(rom[0x8000] ^ 0x5A));
    fixtures::UpdateChecksum(rom);
    return rom;
}

struct Files {
    QString clean = SaveRom(QStringLiteral("clean.sfc"), fixtures::BuildSfcRom());
    QString hacked = SaveRom(QStringLiteral("hacked.sfc"), HackedRom());
    QString hack = Scratch().filePath(QStringLiteral("hack"));
    Files() {
        const desktop::HackOutcome exported =
            desktop::ExportHackFolder(clean, hacked, hack, HackSteps());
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
        const ImportOutcome outcome = ImportRomFileTables(tables, files.hacked);
        if (!outcome.ok)
            run.SkipWithError(qPrintable(outcome.message));
    }
}

void BuildHack(benchmark::State& run) {
    Files& files = Demo();
    const QString out = Scratch().filePath(QStringLiteral("out.sfc"));
    for (auto _ : run) {
        const desktop::HackOutcome built =
            desktop::BuildHackFile(files.clean, files.hack, out, HackSteps());
        if (!built.ok)
            run.SkipWithError(qPrintable(built.message));
    }
}

void CompareRoms(benchmark::State& run) {
    Files& files = Demo();
    for (auto _ : run) {
        QByteArray csv;
        QString error;
        if (!CompareRomFiles(files.clean, files.hacked, &csv, &error))
            run.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(csv.data());
    }
}

void ExportHack(benchmark::State& run) {
    Files& files = Demo();
    const QString folder = Scratch().filePath(QStringLiteral("exported"));
    for (auto _ : run) {
        const desktop::HackOutcome exported =
            desktop::ExportHackFolder(files.clean, files.hacked, folder, HackSteps());
        if (!exported.ok)
            run.SkipWithError(qPrintable(exported.message));
        run.PauseTiming();
        QDir(folder).removeRecursively();
        run.ResumeTiming();
    }
}

BENCHMARK(ImportTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildHack)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareRoms)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
