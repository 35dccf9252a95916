#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release benchmarks and prints every figure of docs/performance.md: the whole-process
# load of generated recordings of 1 and 10 million lines through zuvtool (wall time, CPU time,
# peak memory), the benchmarks of the reader, the statistics, the repaint, the CSV export and the
# comparison of two recordings, and zuvtool summary over a folder of 100 recordings of 100 k lines
# on one job and on two; and first the table of goals, each figure beside its yardstick measured in
# the same run: a bare one-thread parse loop of the same file (bench/bare_parse.cpp), `wc -l` and
# `cat FILE > /dev/null`.
#
#     bench/figures.sh [--before REV] [--reps N] [--summary-only | --goals-only]
#
# --before REV also builds revision REV (for example db283bf) from git the same way, with this
# tree's benchmark sources, and prints its figures beside. Every figure is the best (least) of N
# runs (default 5): on a shared machine the least is the one least disturbed. Builds go to
# build/figures/, the generated recordings (50 and 500 MB) to $VURODOR_FIGURES_DATA (default
# /tmp/vurodor-figures), never into the tree. --summary-only measures the summary alone (about a
# minute), --goals-only the table of goals alone (about three minutes).
set -euo pipefail
cd "$(dirname "$0")/.."

before=""
reps=5
summary_only=""
goals_only=""
while [ $# -gt 0 ]; do
    case "$1" in
    --before) before="$2"; shift 2 ;;
    --reps) reps="$2"; shift 2 ;;
    --summary-only) summary_only=1; shift ;;
    --goals-only) goals_only=1; shift ;;
    *) echo "usage: bench/figures.sh [--before REV] [--reps N] [--summary-only | --goals-only]" >&2; exit 64 ;;
    esac
done

scripts/install-deps.sh test >/dev/null
command -v python3 >/dev/null || { echo "figures.sh needs python3" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "figures.sh needs /usr/bin/time (package time)" >&2; exit 1; }
out=build/figures
data=${VURODOR_FIGURES_DATA:-/tmp/vurodor-figures}
mkdir -p "$out" "$data"
jobs=$(nproc)
benches=(bench_log bench_stats bench_graph)

configure_and_build() { # source folder, build folder, targets...
    local src=$1 bld=$2
    shift 2
    cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DVURODOR_WERROR=OFF -DVURODOR_TESTS=OFF \
        -DVURODOR_BENCH=ON >/dev/null
    cmake --build "$bld" -j"$jobs" --target "$@" >/dev/null
}

echo "== building this tree ($(git rev-parse --short HEAD)$(git diff --quiet || echo ', with changes'))"
configure_and_build . "$out/after" zuvtool make_bench_log bare_parse bench_reader bench_csv bench_compare bench_summary "${benches[@]}"
echo "load average before measuring: $(cut -d' ' -f1-3 /proc/loadavg)"

# The folder of 100 recordings of 100 k lines (5 MB each) that the summary reads.
summary_set() {
    local set="$data/summary100" i
    if [ ! -s "$set/night100.txt" ]; then
        echo "== writing 100 recordings of 100 k lines into $set"
        mkdir -p "$set"
        "$out/after/bench/make_bench_log" "$set/night001.txt" 100000
        for i in $(seq -w 2 100); do
            cp "$set/night001.txt" "$set/night$i.txt"
        done
    fi
}

# The generated recordings of 1 and 10 million lines.
bench_logs() {
    local lines file
    for lines in 1000000 10000000; do
        file="$data/log$lines.txt"
        if [ ! -s "$file" ]; then
            echo "== writing $file"
            "$out/after/bench/make_bench_log" "$file" "$lines"
        fi
    done
}

# Runs a command with its output thrown away and keeps, under its label, the least wall time (the
# shell's clock, to the microsecond) and the peak memory of that run (KiB, /usr/bin/time).
declare -A goal_wall goal_peak
timed() { # label, command...
    local label=$1 start end wall
    shift
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$out/time.txt" "$@" >/dev/null
    end=$EPOCHREALTIME
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "${goal_wall[$label]:-}" ] ||
        awk -v a="$wall" -v b="${goal_wall[$label]}" 'BEGIN { exit !(a < b) }'; then
        goal_wall[$label]=$wall
        goal_peak[$label]=$(tail -n 1 "$out/time.txt")
    fi
}

# The table of goals: each figure beside its yardstick, every command taken in turn, best of N.
goal_figures() {
    local file="$data/log10000000.txt" set="$data/summary100" zuv="$out/after/src/app/zuvtool" i
    summary_set
    bench_logs
    cat "$file" "$set"/* >/dev/null
    echo
    echo "== goals (best of $reps, the commands taken in turn; the files in the page cache)"
    for ((i = 0; i < reps; i++)); do
        timed bare "$out/after/bench/bare_parse" "$file"
        timed wc wc -l "$file"
        timed cat cat "$file"
        timed stats "$zuv" stats "$file" --range all --columns 1400
        timed load "$zuv" stats "$file" --range 0:0 --columns 1400
        timed summary "$zuv" summary "$set" --range all --jobs 2 -o "$out/summary-goals.csv"
    done
    "$out/after/bench/bench_graph" --benchmark_filter='WheelStep/samples:10000000/percent:100/' \
        --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
        --benchmark_format=json --benchmark_out="$out/goals-bench_graph.json" \
        --benchmark_out_format=json >/dev/null 2>&1
    python3 - "$out/goals-bench_graph.json" "$(stat -c %s "$file")" "$(cat "$set"/* | wc -c)" \
        "${goal_wall[bare]}" "${goal_wall[wc]}" "${goal_wall[cat]}" "${goal_wall[stats]}" \
        "${goal_wall[summary]}" "${goal_peak[load]}" <<'EOF'
import json, sys
bench, file_bytes, set_bytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
bare, wc, cat, stats, summary = map(float, sys.argv[4:9])
peak = int(sys.argv[9]) * 1024
best = {}
for r in json.load(open(bench))["benchmarks"]:
    if r.get("run_type") == "iteration":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
        name = r["run_name"].split("/")[0]
        best[name] = min(best.get(name, float("inf")), r["real_time"] * scale)
# The model of the 10 M load: a time stamp, and per channel a float and a flag byte.
samples = 10_000_000 * (8 + 4 * (4 + 1))
wheel = best.get("BM_WheelStep", float("nan"))
compare = best.get("BM_CompareWheelStep", float("nan"))
stats_rate, summary_rate = file_bytes / stats, set_bytes / summary
rows = [
    ("zuvtool stats --range all, 10 M x 4", f"{stats:.3f} s", f"bare parse loop {bare:.3f} s",
     stats / bare, "<= 0.5"),
    ("the same", f"{stats:.3f} s", f"wc -l {wc:.3f} s", stats / wc, "<= 4"),
    ("the same", f"{stats:.3f} s", f"cat FILE > /dev/null {cat:.3f} s", stats / cat, ""),
    ("wheel step, full view of 10 M x 4", f"{wheel:.1f} ms", "the goal, 33 ms", wheel / 33, "<= 1"),
    ("the comparison's, 2 x 10 M x 4", f"{compare:.1f} ms", f"the viewer's {wheel:.1f} ms",
     compare / wheel, "<= 66 ms"),
    ("zuvtool summary --jobs 2, 100 x 100 k", f"{summary_rate / 1e6:.0f} MB/s",
     f"stats of one file {stats_rate / 1e6:.0f} MB/s", summary_rate / stats_rate, ">= 1.0"),
    ("peak memory of the 10 M load", f"{peak / 2**20:.1f} MiB",
     f"the samples {samples / 2**20:.1f} MiB", peak / samples, "<= 1.05"),
]
print(f"{'work':40} {'figure':>11}  {'yardstick':34} {'ratio':>6}  goal")
for work, figure, yard, ratio, goal in rows:
    print(f"{work:40} {figure:>11}  {yard:34} {ratio:6.2f}  {goal}")
print(f"(the 10 M file {file_bytes / 1e6:.0f} MB; the 100 recordings {set_bytes / 1e6:.0f} MB, "
      f"summarised in {summary:.3f} s)")
EOF
}

# zuvtool summary over 100 recordings of 100 k lines (5 MB each, all in the page cache): one job
# against two, and what one file takes with one thread and with a thread per core.
summary_figures() {
    local set="$data/summary100"
    summary_set
    cat "$set"/* >/dev/null
    echo
    echo "== zuvtool summary over 100 recordings of 100 k lines (best of $reps, the two runs taken in turn; wall s, CPU s, peak MB of 10^6 bytes)"
    local jobs i line
    declare -A best
    for ((i = 0; i < reps; i++)); do
        for jobs in 1 2; do
            /usr/bin/time -f '%e %U %S %M' -o "$out/time.txt" "$out/after/src/app/zuvtool" summary \
                "$set" --range all --jobs "$jobs" -o "$out/summary$jobs.csv"
            line=$(tail -n 1 "$out/time.txt")
            if [ -z "${best[$jobs]:-}" ] || awk -v a="$line" -v b="${best[$jobs]}" \
                'BEGIN { split(a, x); split(b, y); exit !(x[1] < y[1]) }'; then
                best[$jobs]=$line
            fi
        done
    done
    printf '%-6s %8s %8s %9s\n' jobs wall cpu peak
    for jobs in 1 2; do
        echo "$jobs ${best[$jobs]}" | awk '{ printf "%-6s %8.2f %8.2f %9.1f\n", $1, $2, $3 + $4, $5 * 1024 / 1e6 }'
    done
    cmp -s "$out/summary1.csv" "$out/summary2.csv" || echo "the two summaries differ!"
    awk -v a="${best[1]%% *}" -v b="${best[2]%% *}" 'BEGIN { printf "two jobs: %.2f times as fast as one\n", a / b }'
    "$out/after/bench/bench_summary" --benchmark_repetitions="$reps" --benchmark_format=json \
        --benchmark_out="$out/after-bench_summary.json" --benchmark_out_format=json >/dev/null 2>&1
    python3 - "$out/after-bench_summary.json" <<'EOF'
import json, sys
best = {}
for r in json.load(open(sys.argv[1]))["benchmarks"]:
    if r.get("run_type") == "iteration":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
        wall = r["real_time"] * scale
        best[r["run_name"]] = min(best.get(r["run_name"], wall), wall)
for name, wall in best.items():
    print(f"{name:40} {wall:8.2f} ms (best)")
EOF
}

machine() {
    echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs); load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
}
if [ -n "$goals_only" ]; then
    goal_figures
    echo
    machine
    exit 0
fi
if [ -n "$summary_only" ]; then
    summary_figures
    echo
    echo "Machine: $(nproc) cores; load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi
builds=(after)
if [ -n "$before" ]; then
    echo "== building $before"
    rm -rf "$out/before-src"
    mkdir -p "$out/before-src"
    git archive "$before" | tar -x -C "$out/before-src"
    # The same benchmark code on both sides; it uses only what that revision has.
    cp bench/BenchLogFile.h "$out/before-src/bench/"
    for prog in "${benches[@]}"; do
        cp "bench/$prog.cpp" "$out/before-src/bench/"
    done
    configure_and_build "$out/before-src" "$out/before" zuvtool "${benches[@]}"
    builds=(before after)
fi

goal_figures

echo
echo "== whole process: zuvtool stats FILE --range R --columns 1400 (best of $reps; wall s, CPU s, peak MB of 10^6 bytes)"
printf '%-8s %-10s %-6s %8s %8s %9s\n' build file range wall cpu peak
for b in "${builds[@]}"; do
    for lines in 1000000 10000000; do
        for range in 0:0 all; do
            best=""
            for ((i = 0; i < reps; i++)); do
                /usr/bin/time -f '%e %U %S %M' -o "$out/time.txt" \
                    "$out/$b/src/app/zuvtool" stats "$data/log$lines.txt" --range "$range" \
                    --columns 1400 >/dev/null
                line=$(tail -n 1 "$out/time.txt")
                if [ -z "$best" ] || awk -v a="$line" -v b="$best" \
                    'BEGIN { split(a, x); split(b, y); exit !(x[1] < y[1]) }'; then
                    best=$line
                fi
            done
            echo "$b $lines $range $best" |
                awk '{ printf "%-8s %-10s %-6s %8.2f %8.2f %9.1f\n", $1, $2, $3, $4, $5 + $6, $7 * 1024 / 1e6 }'
        done
    done
done

run_bench() { # build, program, extra arguments...
    local b=$1 prog=$2
    shift 2
    "$out/$b/bench/$prog" --benchmark_repetitions="$reps" --benchmark_format=json \
        --benchmark_out="$out/$b-$prog.json" --benchmark_out_format=json "$@" >/dev/null 2>&1
}

echo
echo "== benchmarks (best of $reps repetitions; ms)"
for b in "${builds[@]}"; do
    for prog in "${benches[@]}"; do
        run_bench "$b" "$prog"
    done
done
run_bench after bench_reader
run_bench after bench_csv
run_bench after bench_compare
python3 - "$out" "${builds[@]}" <<'EOF'
import json, sys
out, builds = sys.argv[1], sys.argv[2:]
progs = ["bench_log", "bench_stats", "bench_graph", "bench_reader", "bench_csv", "bench_compare"]
rows = {}
for b in builds:
    for p in progs:
        try:
            runs = json.load(open(f"{out}/{b}-{p}.json"))["benchmarks"]
        except FileNotFoundError:
            continue
        for r in runs:
            if r.get("run_type") != "iteration":
                continue
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
            key = (p, r["run_name"])
            best = rows.setdefault(key, {}).get(b)
            wall, cpu = r["real_time"] * scale, r["cpu_time"] * scale
            if best is None or wall < best[0]:
                rows[key][b] = (wall, cpu)
print(f"{'benchmark':62} " + " ".join(f"{b + ' wall':>12} {b + ' cpu':>11}" for b in builds))
for (p, name), by in rows.items():
    cells = []
    for b in builds:
        cells.append(f"{by[b][0]:12.2f} {by[b][1]:11.2f}" if b in by else f"{'':12} {'':11}")
    print(f"{name:62} " + " ".join(cells))
EOF
summary_figures
echo
machine
