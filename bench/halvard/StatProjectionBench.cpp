// The stat calculator's "Average" button: 100,000 and 1,000,000 runs of forty levels with all
// five stats growing, on the program's random source, then the table as text. The time per
// run should stay the same for both counts: the cost grows in step with the runs. Goal: the
// 1,000,000 runs take at most 11 times as long as the 100,000.

#include "core/InputHelpers.h"
#include "core/StatProjection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

ProjectionSetup EveryStatGrowing() {
    StatSheet sheet;
    sheet.base = {"12", "6", "9", "7", "8"};
    sheet.projected = {"70", "40", "55", "48", "52"};
    sheet.growthPositions = {1, 2, 3, 4, 5};
    return PrepareProjection(sheet, {});
}

void AverageRuns(benchmark::State& state) {
    const ProjectionSetup setup = EveryStatGrowing();
    const int runs = static_cast<int>(state.range(0));
    ProgramRandom random;
    SeedRandom(13);
    for (auto _ : state) {
        const ProjectionTotals totals = RunProjections(setup, runs, random);
        const QString table = ChartText(totals);
        benchmark::DoNotOptimize(table.size());
    }
    state.SetItemsProcessed(state.iterations() * runs);
    state.counters["per_run"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * runs,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(AverageRuns)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
