#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release benchmarks and prints every figure of docs/performance.md: the whole-process
# load of generated recordings of 1 and 10 million lines through zuvtool (wall time, CPU time,
# peak memory), the benchmarks of the reader, the statistics, the repaint, the CSV export and the
# comparison of two recordings, and zuvtool summary over a folder of 100 recordings of 100 k lines
# on one job and on two.
#
#     bench/figures.sh [--before REV] [--reps N] [--summary-only]
#
# --before REV also builds revision REV (for example db283bf) from git the same way, with this
# tree's benchmark sources, and prints its figures beside. Every figure is the best (least) of N
# runs (default 5): on a shared machine the least is the one least disturbed. Builds go to
# build/figures/, the generated recordings (50 and 500 MB) to $VURODOR_FIGURES_DATA (default
# /tmp/vurodor-figures), never into the tree. --summary-only measures the summary alone (about a
# minute).
set -euo pipefail
cd "$(dirname "$0")/.."

before=""
reps=5
summary_only=""
while [ $# -gt 0 ]; do
    case "$1" in
    --before) before="$2"; shift 2 ;;
    --reps) reps="$2"; shift 2 ;;
    --summary-only) summary_only=1; shift ;;
    *) echo "usage: bench/figures.sh [--before REV] [--reps N] [--summary-only]" >&2; exit 64 ;;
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
configure_and_build . "$out/after" zuvtool make_bench_log bench_reader bench_csv bench_compare bench_summary "${benches[@]}"

# zuvtool summary over 100 recordings of 100 k lines (5 MB each, all in the page cache): one job
# against two, and what one file takes with one thread and with a thread per core.
summary_figures() {
    local set="$data/summary100"
    if [ ! -s "$set/night100.txt" ]; then
        echo "== writing 100 recordings of 100 k lines into $set"
        mkdir -p "$set"
        "$out/after/bench/make_bench_log" "$set/night001.txt" 100000
        for i in $(seq -w 2 100); do
            cp "$set/night001.txt" "$set/night$i.txt"
        done
    fi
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

for lines in 1000000 10000000; do
    file="$data/log$lines.txt"
    if [ ! -s "$file" ]; then
        echo "== writing $file"
        "$out/after/bench/make_bench_log" "$file" "$lines"
    fi
done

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
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs); load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
