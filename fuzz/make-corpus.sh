#!/usr/bin/env bash
# fuzz/make-corpus.sh
# Writes the seed corpus of every fuzz target (fuzz/corpus/TARGET/seed-*) from the test
# fixtures, with the command fuzz_make_corpus of a testing build (BUILD_DIR, default build/test).
# Found cases kept beside the seeds are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build/test}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROMEDIT_SANITIZE=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build "$build_dir" --target fuzz_make_corpus
"$build_dir/bin/fuzz_make_corpus" fuzz/corpus
