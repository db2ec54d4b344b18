// Making a BPS patch between the 4 MiB demo image and a copy of it with 1,000 scattered edits,
// both read from their files, against a plain read of the two files in the same run. Goal: the
// patch takes at most four times the plain read.

#include "Romkit.h"
#include "SfcRomBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct DemoFiles {
    QTemporaryDir dir;
    QString clean = dir.filePath(QStringLiteral("clean.sfc"));
    QString edited = dir.filePath(QStringLiteral("edited.sfc"));
};

const DemoFiles& Files() {
    static DemoFiles files;
    static const bool written = [] {
        QByteArray image = mirelle::fixtures::BuildSfcRom();
        if (!mirelle::fixtures::WriteFile(files.clean, image))
            qFatal("cannot write the demo image");
        std::uint32_t seed = 1;
        for (int i = 0; i < 1000; ++i) {
            seed = seed * 1664525 + 1013904223;
            const qsizetype at = seed % image.size();
            image[at] = static_cast<char>(image[at] ^ (1 + (seed >> 24) % 255));
        }
        return mirelle::fixtures::WriteFile(files.edited, image);
    }();
    if (!written)
        qFatal("cannot write the edited image");
    return files;
}

romkit::Bytes ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    romkit::Bytes bytes(static_cast<std::size_t>(file.size()));
    file.read(reinterpret_cast<char*>(bytes.data()), file.size());
    return bytes;
}

void PlainReadOfBoth(benchmark::State& run) {
    const DemoFiles& files = Files();
    for (auto _ : run) {
        const romkit::Bytes clean = ReadFile(files.clean);
        const romkit::Bytes edited = ReadFile(files.edited);
        benchmark::DoNotOptimize(clean.data());
        benchmark::DoNotOptimize(edited.data());
    }
    run.SetBytesProcessed(run.iterations() * 2 * 4 * 1024 * 1024);
}

void CreateBpsFromBoth(benchmark::State& run) {
    const DemoFiles& files = Files();
    std::size_t patchSize = 0;
    for (auto _ : run) {
        const romkit::Bytes clean = ReadFile(files.clean);
        const romkit::Bytes edited = ReadFile(files.edited);
        const auto patch = romkit::CreateBps(clean, edited);
        if (!patch.ok())
            run.SkipWithError(patch.error().c_str());
        patchSize = patch.value().size();
        benchmark::DoNotOptimize(patch.value().data());
    }
    run.SetBytesProcessed(run.iterations() * 2 * 4 * 1024 * 1024);
    run.counters["patch_bytes"] = static_cast<double>(patchSize);
}

BENCHMARK(PlainReadOfBoth)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateBpsFromBoth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
