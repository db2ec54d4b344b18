#!/usr/bin/env bash
# ./bench.sh [PROGRAM...]
# Builds the Release configuration with the benchmarks in build/release (BUILD_DIR chooses
# another folder) and runs every benchmark program of bench/, or only the PROGRAMs named (for
# example halvard_open_bench). Each program runs its benchmarks three times; the medians count.
# Then each goal below is printed: the CPU time of the measured benchmark over that of its
# yardstick from the same run, beside the goal. Exits 1 when a ratio is over twice its goal (the
# machine is shared and times wander; twice the goal is a regression, not noise), and when a
# benchmark the table names did not run.
#
# The goals, one a line: program, measured benchmark, yardstick, goal (the largest ratio
# wanted). Benchmarks are named as the program prints them (BM_LoadItems/0). A yardstick may
# instead be a fixed CPU time (1ms, 100us), for a goal in absolute time. To add a goal, add its
# line here and state the same goal in the benchmark's own comment. A program without a line
# still runs and is listed as having no goal.
goals='
halvard_open_bench              OpenDemoImage             PlainRead               1.25
halvard_smd_bench               ConvertDump               MemoryCopy              3
halvard_stat_block_moves_bench  AddThenRemoveSpellSlot    PlainImageCopy          0.5
halvard_stat_projection_bench   AverageRuns/1000000       AverageRuns/100000      11
halvard_name_tables_bench       EncodeBothTables          DecodeBothTables        1
halvard_table_export_bench      OpenAndExportToDisk       OpenDemoImage           30
mirelle_open_bench              BM_Form1OpenSequence      1ms                     10
mirelle_open_bench              BM_LoadEnemyNames         1ms                     3
mirelle_load_items_bench        BM_LoadItems/0            1ms                     5
mirelle_load_items_bench        BM_LoadItems/1            1ms                     5
mirelle_compare_bench           CompareTwoFiles           ExportOneFile           1
mirelle_merge_bench             MergeFiles                CompareFiles            3
halvard_merge_bench             MergeFiles                CompareFiles            3
romkit_patch_bench              CreateBpsFromBoth         1s                      1
romkit_patch_bench              CreateBps/inserted40_4MiB 1s                      1
romkit_patch_bench              CreateBps/scattered1000_4MiB 1s                   1
halvard_table_import_bench      ImportEveryTable          ExportEveryTable        1
halvard_table_import_bench      CompareDemoImages         ExportEveryTable        1
halvard_grid_bench              ShowTable/0               ExportTable/0           2
halvard_grid_bench              ShowTable/1               ExportTable/1           2
halvard_grid_bench              ShowTable/2               ExportTable/2           2
halvard_grid_bench              ShowTable/3               ExportTable/3           2
halvard_grid_bench              ShowTable/4               ExportTable/4           2
halvard_grid_bench              ShowTable/5               ExportTable/5           2
halvard_grid_bench              ShowTable/6               ExportTable/6           2
halvard_grid_bench              ShowTable/7               ExportTable/7           2
halvard_grid_bench              ShowTable/8               ExportTable/8           2
halvard_grid_bench              ShowTable/9               ExportTable/9           2
halvard_grid_bench              ShowTable/10              ExportTable/10          2
halvard_grid_bench              StoreCell                 1ms                     1
mirelle_grid_bench              ShowTable/0               ExportTable/0           2
mirelle_grid_bench              ShowTable/1               ExportTable/1           2
mirelle_grid_bench              ShowTable/2               ExportTable/2           2
mirelle_grid_bench              ShowTable/3               ExportTable/3           2
mirelle_grid_bench              ShowTable/4               ExportTable/4           2
mirelle_grid_bench              ShowTable/5               ExportTable/5           2
mirelle_grid_bench              ShowTable/6               ExportTable/6           2
mirelle_grid_bench              StoreCell                 1ms                     1
halvard_hack_bench              BuildHack                 ImportTables            3
halvard_hack_bench              ExportHack                CompareImages           12
mirelle_hack_bench              BuildHack                 ImportTables            3
mirelle_hack_bench              ExportHack                CompareRoms             12
'
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

build_dir=${BUILD_DIR:-build/release}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROMEDIT_BENCH=ON -DROMEDIT_WERROR=ON \
    -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build_dir"

if [ $# -gt 0 ]; then
    programs=("$@")
else
    programs=()
    for program in "$build_dir"/bin/*_bench; do programs+=("$(basename "$program")"); done
fi

export QT_QPA_PLATFORM=offscreen
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "${programs[@]}"; do
    echo "== $program"
    "$build_dir/bin/$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$program.json" --benchmark_out_format=json
done

# Every median's CPU time in nanoseconds, a line "program name time" each. The JSON output has
# one key a line; a run ends at its closing brace.
for program in "${programs[@]}"; do
    awk -v program="$program" '
        BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }
        function value(line) {
            sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line)
            return line
        }
        /"name":/ { name = value($0); median = 0; error = 0; cpu = ""; unit = "" }
        /"aggregate_name": "median"/ { median = 1 }
        /"error_occurred": true/ { error = 1 }
        /"cpu_time":/ { cpu = value($0) }
        /"time_unit":/ { unit = value($0) }
        /^ *}/ && name != "" {
            if (median && !error && cpu != "") {
                sub(/_median$/, "", name)
                print program, name, cpu * scale[unit]
            }
            name = ""
        }' "$results/$program.json"
done >"$results/times"

echo
printf '%-32s %-24s %-20s %9s %7s\n' program measured yardstick ratio goal
awk -v goals="$goals" -v ran="${programs[*]}" '
    function time_of(program, name,    amount) {
        if (match(name, /^[0-9.]+(ns|us|ms|s)$/)) {
            amount = name; sub(/[a-z]+$/, "", amount)
            return amount * scale[substr(name, length(amount) + 1)]
        }
        return (program SUBSEP name) in times ? times[program, name] : -1
    }
    BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }
    { times[$1, $2] = $3 }
    END {
        split(ran, list, " ")
        for (i in list) wanted[list[i]] = 1
        count = split(goals, lines, "\n")
        for (i = 1; i <= count; ++i) {
            if (split(lines[i], f, " ") != 4 || !(f[1] in wanted)) continue
            has_goal[f[1]] = 1
            measured = time_of(f[1], f[2]); yardstick = time_of(f[1], f[3])
            if (measured < 0 || yardstick <= 0) {
                printf "%-32s %-24s %-20s %9s %7s  DID NOT RUN\n", f[1], f[2], f[3], "-", f[4]
                failed = 1
                continue
            }
            ratio = measured / yardstick
            verdict = ratio <= f[4] ? "" : ratio <= 2 * f[4] ? "  over the goal" : "  OVER TWICE THE GOAL"
            failed = failed || ratio > 2 * f[4]
            printf "%-32s %-24s %-20s %9.3f %7s%s\n", f[1], f[2], f[3], ratio, f[4], verdict
        }
        for (program in wanted)
            if (!(program in has_goal)) printf "%-32s (no goal)\n", program
        exit failed
    }' "$results/times"
