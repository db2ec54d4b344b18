// Making patches for the edits hacks make.
//
// PlainReadOfBoth / CreateBpsFromBoth: the 4 MiB Mirelle demo image and a copy with 1,000
// scattered edits, both read from their files, the patch made and checked by applying it,
// beside a plain read of the two files in the same run. Goal: at most 1 s CPU. (The search for
// copies costs far more than the read, which is no longer a useful yardstick.)
//
// CreateBps/<pair>: BPS creation alone, in memory, for each pair below; its counters give the
// patch's size beside the linear patch's and the IPS patch's, and, where known, the size the
// best public delta creator reaches on such a pair (public_bytes).
//   The first 2 MiB of the Mirelle demo image: expanded to 4 MiB with 0xFF, 40 bytes inserted
//   (the rest shifted, cut back to 2 MiB), 40 bytes deleted, two 8 KiB blocks swapped, 200
//   scattered edits.
//   The 2 MiB HalvardEdit demo image expanded to 4 MiB with 0xFF.
//   The 4 MiB Mirelle demo image: 40 bytes inserted, 1,000 scattered edits.
//
// Goals: over the five 2 MiB pairs the BPS sizes total at most 1.2 times the public creator's
// (385 + 75 + 42 + 47 + 966 bytes, so 1,818 bytes); each 4 MiB pair takes at most 1 s CPU in a
// Release build; creation needs less than 64 bytes of memory per input byte (not measured here:
// the suffix array and the neighbour tables take about 14).

#include "FixtureImage.h"
#include "Romkit.h"
#include "SfcRomBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct DemoFiles {
    QTemporaryDir dir;
    QString clean = dir.filePath(QStringLiteral("clean.sfc"));
    QString edited = dir.filePath(QStringLiteral("edited.sfc"));
};

romkit::Bytes ScatteredEdits(romkit::Bytes image, int count) {
    std::uint32_t seed = 1;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525 + 1013904223;
        image[seed % image.size()] ^= static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
    }
    return image;
}

romkit::Bytes MirelleDemoImage() {
    const QByteArray image = mirelle::fixtures::BuildSfcRom();
    return romkit::Bytes(image.begin(), image.end());
}

QByteArray AsByteArray(const romkit::Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

const DemoFiles& Files() {
    static DemoFiles files;
    static const bool written = [] {
        const romkit::Bytes image = MirelleDemoImage();
        return mirelle::fixtures::WriteFile(files.clean, AsByteArray(image)) &&
               mirelle::fixtures::WriteFile(files.edited, AsByteArray(ScatteredEdits(image, 1000)));
    }();
    if (!written)
        qFatal("cannot write the demo images");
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

struct Pair {
    std::string name;
    romkit::Bytes clean;
    romkit::Bytes edited;
    std::size_t publicBytes = 0; // 0: not known
};

romkit::Bytes Inserted(romkit::Bytes image, std::size_t at, std::size_t count) {
    romkit::Bytes bytes(count);
    std::uint32_t seed = 7;
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    const auto size = image.size();
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
    image.resize(size);
    return image;
}

std::vector<Pair> MakePairs() {
    const romkit::Bytes halvard = halvard::fixture::BuildImage();
    romkit::Bytes halvardExpanded = halvard;
    halvardExpanded.resize(4 << 20, 0xFF);
    const romkit::Bytes mirelle = MirelleDemoImage();
    // The HalvardEdit demo image is mostly empty space; the Mirelle one is filled throughout,
    // so its first 2 MiB stand in for a cartridge full of code and data.
    const romkit::Bytes full(mirelle.begin(), mirelle.begin() + (2 << 20));
    romkit::Bytes expanded = full;
    expanded.resize(4 << 20, 0xFF);
    romkit::Bytes deleted = full;
    deleted.erase(deleted.begin() + 0x123456, deleted.begin() + 0x123456 + 40);
    romkit::Bytes swapped = full;
    std::swap_ranges(swapped.begin() + 0x40000, swapped.begin() + 0x42000,
                     swapped.begin() + 0x180000);
    return {
        {"expanded_2to4MiB", full, expanded, 385},
        {"inserted40_2MiB", full, Inserted(full, 0x123456, 40), 75},
        {"deleted40_2MiB", full, deleted, 42},
        {"swapped8KiB_2MiB", full, swapped, 47},
        {"scattered200_2MiB", full, ScatteredEdits(full, 200), 966},
        {"halvard_demo_expanded_2to4MiB", halvard, halvardExpanded, 0},
        {"inserted40_4MiB", mirelle, Inserted(mirelle, 0x123456, 40), 0},
        {"scattered1000_4MiB", mirelle, ScatteredEdits(mirelle, 1000), 0},
    };
}

void CreateBpsForPair(benchmark::State& run, const Pair* pair) {
    std::size_t patchSize = 0;
    for (auto _ : run) {
        const auto patch = romkit::CreateBps(pair->clean, pair->edited);
        patchSize = patch.value().size();
        benchmark::DoNotOptimize(patch.value().data());
    }
    run.counters["patch_bytes"] = static_cast<double>(patchSize);
    run.counters["linear_bytes"] =
        static_cast<double>(romkit::CreateLinearBps(pair->clean, pair->edited).value().size());
    run.counters["ips_bytes"] =
        static_cast<double>(romkit::CreateIps(pair->clean, pair->edited).value().size());
    if (pair->publicBytes != 0)
        run.counters["public_bytes"] = static_cast<double>(pair->publicBytes);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::vector<Pair> pairs = MakePairs();
    for (const Pair& pair : pairs)
        benchmark::RegisterBenchmark(("CreateBps/" + pair.name).c_str(), CreateBpsForPair, &pair)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
