#!/usr/bin/env bash
# ./fuzz.sh [TARGET] [SECONDS]
# ./fuzz.sh build   builds every target and runs none (CI does this, so that a change that
#                   breaks the clang build cannot land).
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer) and runs TARGET, or every target one after another, for SECONDS each (default
# 60). A target starts from its committed seeds in fuzz/corpus/TARGET and keeps what it finds in
# the build folder (FUZZ_BUILD_DIR, default build/fuzz), so that a later run goes on from there;
# a finding is written there as artifacts/TARGET-crash-... and stops the script.
# Installs clang, its libFuzzer and the build's packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

build_dir=${FUZZ_BUILD_DIR:-build/fuzz}
seconds=${2:-60}
build_only=false
if [ "${1:-}" = build ]; then
    build_only=true
    shift
fi
if [ $# -ge 1 ] && [ "$1" != all ]; then
    targets=("$1")
    [ -d "fuzz/corpus/$1" ] || { echo "no fuzz target $1 (see fuzz/corpus/)" >&2; exit 2; }
else
    targets=()
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

scripts/install-deps.sh clang libclang-rt-dev

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DROMEDIT_WERROR=ON \
    -DROMEDIT_SANITIZE=ON -DROMEDIT_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"
$build_only && exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build_dir/artifacts"
for target in "${targets[@]}"; do
    found=$build_dir/corpus/$target
    mkdir -p "$found"
    echo "== fuzz_$target: $seconds s"
    "$build_dir/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build_dir/artifacts/$target-" "$found" "fuzz/corpus/$target"
done
