// Comparing two 4 MiB demo images field by field, from the files to the CSV text that
// `--compare` prints, against the export of one image's tables to disk, in one run. The second
// image differs in every enemy's HP and in scattered bytes outside the tables, so that the
// compare has rows of both kinds to write. Goal: the compare costs at most what the export does.
#include "SfcRomBuilder.h"
#include "core/RomCompare.h"
#include "core/TableExport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace mirelle;

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

QString WriteImage(const QString& name, const QByteArray& bytes) {
    const QString path = Scratch().filePath(name);
    if (!fixtures::WriteFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

const QString& CleanPath() {
    static const QString path = WriteImage(QStringLiteral("clean.sfc"), fixtures::BuildSfcRom());
    return path;
}

const QString& EditedPath() {
    static const QString path = [] {
        QByteArray rom = fixtures::BuildSfcRom();
        for (int enemy = 0; enemy < fixtures::kEnemyCount; ++enemy)
            fixtures::PokeWord(rom, fixtures::EnemyStatOffset(enemy), 1000 + enemy);
        for (qint64 offset = 0x100000; offset < rom.size(); offset += 0x3000)
            rom[offset] = static_cast<char>(~rom[offset]);
        return WriteImage(QStringLiteral("edited.sfc"), rom);
    }();
    return path;
}

void CompareTwoFiles(benchmark::State& run) {
    qint64 bytes = 0;
    for (auto _ : run) {
        QByteArray csv;
        QString error;
        if (!CompareRomFiles(CleanPath(), EditedPath(), &csv, &error))
            run.SkipWithError(qPrintable(error));
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    run.counters["csv_bytes"] = static_cast<double>(bytes);
}

// What `--export-tables` does with one of the two files.
void ExportOneFile(benchmark::State& run) {
    const QString folder = Scratch().filePath(QStringLiteral("tables"));
    for (auto _ : run) {
        QString error;
        if (ExportRomFileTables(EditedPath(), folder, &error) != 7)
            run.SkipWithError(qPrintable(error));
    }
}

BENCHMARK(CompareTwoFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportOneFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
