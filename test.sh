#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the whole suite on Qt's offscreen platform. Extra arguments go to ctest (for example -R Item).
# BUILD_DIR chooses another build folder, so that parallel work does not share one.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

build_dir=${BUILD_DIR:-build/test}
# ccache, when present, makes a rebuild in another folder or clone of the tree cheap.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Debug -DROMEDIT_SANITIZE=ON -DROMEDIT_WERROR=ON -DBUILD_TESTING=ON -DROMEDIT_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
