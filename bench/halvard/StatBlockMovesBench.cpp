// "Add Spell Slot" then "Remove Spell Slot" on a block in the middle of the demo image's
// stat-block area, each with its resolve of the table offsets, against a plain copy of the
// whole 2 MiB image in the same run: a pair of moves should cost well below one image copy.
// Goal: at most half the copy.

#include "FixtureImage.h"
#include "core/NameLists.h"
#include "core/StatBlockMoves.h"
#include "core/TableOffsets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

constexpr unsigned kMiddleBlock = 30;

EditorState ResolvedDemoState() {
    EditorState state = fixture::MakeState();
    if (!ResolveTableOffsets(state) || !DecodeNameTables(state))
        qFatal("the demo image did not resolve");
    return state;
}

void PlainImageCopy(benchmark::State& run) {
    const RomImage image = fixture::BuildImage();
    for (auto _ : run) {
        RomImage copy = image;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    run.SetBytesProcessed(run.iterations() * fixture::kImageSize);
}

void AddThenRemoveSpellSlot(benchmark::State& run) {
    EditorState state = ResolvedDemoState();
    for (auto _ : run) {
        if (!AddSpellSlot(state, kMiddleBlock).moved || !RemoveSpellSlot(state, kMiddleBlock).moved)
            run.SkipWithError("a move was refused");
        benchmark::DoNotOptimize(state.image.data());
    }
}

BENCHMARK(PlainImageCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddThenRemoveSpellSlot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
