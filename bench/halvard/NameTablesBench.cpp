// Decoding both name tables of the demo image, as every open does, and encoding them back, as
// every save does. Goal: encoding both tables costs at most what decoding them does.

#include "FixtureImage.h"
#include "core/NameLists.h"
#include "core/TableOffsets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halvard;

EditorState ResolvedDemoState() {
    EditorState state = fixture::MakeState();
    if (!ResolveTableOffsets(state) || !DecodeNameTables(state))
        qFatal("the demo image did not resolve");
    return state;
}

void DecodeBothTables(benchmark::State& run) {
    EditorState state = ResolvedDemoState();
    for (auto _ : run) {
        if (!DecodeNameTables(state))
            run.SkipWithError("decode failed");
        benchmark::DoNotOptimize(state.itemClassNames.names.data());
    }
}

void EncodeBothTables(benchmark::State& run) {
    EditorState state = ResolvedDemoState();
    for (auto _ : run) {
        const QStringList notSaved = EncodeNameTables(state);
        benchmark::DoNotOptimize(notSaved.size());
    }
}

BENCHMARK(DecodeBothTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeBothTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
