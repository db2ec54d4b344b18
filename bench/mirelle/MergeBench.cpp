// --merge of two hacks of the 4 MiB demo image into a new file, beside one --compare of a pair
// of them, from the files to the written ROM and to the CSV text. THEIRS changes every enemy's
// HP and scattered bytes outside the tables, MINE every enemy's level and other scattered bytes,
// so that the merge takes a cell of every enemy and runs of bytes from THEIRS. Goal: the merge
// costs at most three times the compare (ratio to CompareFiles at most 3 in CPU time): it reads
// three ROMs where the compare reads two and writes one, formats the fields THEIRS changed on
// every side and plans each cell it takes on MINE.
#include "SfcRomBuilder.h"
#include "core/RomCompare.h"
#include "core/RomMerge.h"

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

// The demo image with a byte of every enemy's record set (`stat` bytes from its start) and
// every 0x3000th byte from `from` on flipped.
QString WriteHack(const QString& name, qint64 stat, qint64 from) {
    QByteArray rom = fixtures::BuildSfcRom();
    for (int enemy = 0; enemy < fixtures::kEnemyCount; ++enemy)
        fixtures::PokeByte(rom, fixtures::EnemyStatOffset(enemy) + stat, 50);
    for (qint64 offset = from; offset < rom.size(); offset += 0x3000)
        rom[offset] = static_cast<char>(~rom[offset]);
    return WriteImage(name, rom);
}

const QStringList& Files() {
    static const QStringList files{
        WriteImage(QStringLiteral("base.sfc"), fixtures::BuildSfcRom()),
        WriteHack(QStringLiteral("mine.sfc"), 2, 0x101000),   // the level
        WriteHack(QStringLiteral("theirs.sfc"), 0, 0x100000), // the HP's low byte
        Scratch().filePath(QStringLiteral("merged.sfc"))};
    return files;
}

void CompareFiles(benchmark::State& run) {
    for (auto _ : run) {
        QByteArray csv;
        QString error;
        if (!CompareRomFiles(Files()[0], Files()[2], &csv, &error))
            run.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(csv.data());
    }
}

void MergeFiles(benchmark::State& run) {
    for (auto _ : run) {
        const MergeOutcome merged = MergeRomFiles(Files(), {});
        if (!merged.ok)
            run.SkipWithError(qPrintable(merged.message));
    }
}

BENCHMARK(CompareFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
