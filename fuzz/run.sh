#!/usr/bin/env bash
# ./fuzz/run.sh [RUNS]
# Builds romkit's libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for RUNS executions (default 3,000,000), keeping each target's corpus in the
# build folder so that a later run goes on from it. Not part of ./test.sh: only this script
# needs clang. FUZZ_BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3000000}
build_dir=${FUZZ_BUILD_DIR:-build/fuzz}

packages=(clang libclang-rt-14-dev cmake ninja-build zlib1g-dev)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S fuzz -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in ips_apply bps_apply round_trip; do
    corpus=$build_dir/corpus/$target
    mkdir -p "$corpus"
    echo "== fuzz_$target: $runs runs"
    "$build_dir/fuzz_$target" -runs="$runs" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build_dir/" "$corpus" 2>&1 |
        grep -E "^Done|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)|^#.*(cov|DONE)|ERROR|finding|SUMMARY" |
        tail -n 12
done
