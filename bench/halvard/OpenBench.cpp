// Opening the 2 MiB demo image (read, resolve the table offsets, count the stat blocks, read the
// store layout, decode the name tables; the bytes as read, which the save's changed-on-disk check
// compares the file with, are the image's own until its first write) against a plain read of the
// same file, in one run. Goal: the open takes at most 1.25 times the plain read.

#include "FixtureImage.h"
#include "core/OpenSave.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

const QString& DemoImagePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("halvard-demo.bin"));
        if (!fixture::WriteImageFile(fixture::BuildImage(), file))
            qFatal("cannot write the demo image");
        return file;
    }();
    return path;
}

void PlainRead(benchmark::State& run) {
    const QString& path = DemoImagePath();
    for (auto _ : run) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            run.SkipWithError("cannot open the demo image");
        RomImage image(static_cast<std::size_t>(file.size()));
        file.read(reinterpret_cast<char*>(image.data()), file.size());
        benchmark::DoNotOptimize(image.data());
    }
    run.SetBytesProcessed(run.iterations() * fixture::kImageSize);
}

void OpenDemoImage(benchmark::State& run) {
    const QString& path = DemoImagePath();
    EditorState state;
    state.lists = fixture::ShippedLists();
    state.itemOffsets = state.lists.itemRecordOffsets;
    for (auto _ : run) {
        if (!OpenRom(state, path))
            run.SkipWithError("the demo image did not open");
        benchmark::DoNotOptimize(state.statBlockCount);
    }
    run.SetBytesProcessed(run.iterations() * fixture::kImageSize);
}

BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenDemoImage)->Unit(benchmark::kMicrosecond);

} // namespace
