// De-interleaving a 2 MiB SMD dump into a raw image against a plain 2 MiB memory copy into a new
// buffer, in one run. The conversion should stay within three times the copy.

#include "FixtureImage.h"
#include "SmdDump.h"
#include "core/SmdConversion.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

const RomImage& Dump() {
    static const RomImage dump = fixture::MakeSmdDump(fixture::BuildImage());
    return dump;
}

void MemoryCopy(benchmark::State& run) {
    const RomImage& dump = Dump();
    for (auto _ : run) {
        RomImage copy(dump.begin() + smd::kHeaderSize, dump.end());
        benchmark::DoNotOptimize(copy.data());
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(smd::kImageSize));
}

void ConvertDump(benchmark::State& run) {
    const RomImage& dump = Dump();
    for (auto _ : run) {
        RomImage image = DeinterleaveSmd(dump);
        benchmark::DoNotOptimize(image.data());
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(smd::kImageSize));
}

BENCHMARK(MemoryCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertDump)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
