#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30) on a copy of its
# seed corpus and of the inputs that once found a fault, so that the committed corpus stays small.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]   (TARGET without "fuzz_"; default: every target)
# Findings are written as crash-*/leak-*/oom-*/timeout-* files into build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

scripts/install-deps.sh fuzz
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)
build=build-fuzz
CC=$cc CXX=$cxx cmake -S . -B "$build" -DVURODOR_FUZZ=ON -DVURODOR_TESTS=OFF -DVURODOR_BENCH=OFF \
    -DVURODOR_WERROR=OFF -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
    work="$build/corpus/$t"
    rm -rf "$work"
    mkdir -p "$work"
    cp fuzz/corpus/"$t"/* "$work"/
    if [ -d fuzz/regressions/"$t" ]; then
        cp fuzz/regressions/"$t"/* "$work"/
    fi
    dict=()
    if [ -f fuzz/dict/"$t".dict ]; then
        dict=(-dict=fuzz/dict/"$t".dict)
    fi
    echo "== fuzz_$t for ${seconds}s"
    # -rss_limit_mb: a few kilobytes of input must not need gigabytes.
    if ! "$build/fuzz/fuzz_$t" "$work" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
        -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/${t}-" 2>"$build/fuzz_$t.log"; then
        status=1
        echo "fuzz_$t found a problem; see $build/fuzz_$t.log and $build/findings/"
    fi
    # The last status line gives the coverage reached (cov: edges, ft: features).
    grep -E '^#[0-9]+.*(cov|DONE)' "$build/fuzz_$t.log" | tail -n 1 || true
    grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^stat::peak_rss_mb' \
        "$build/fuzz_$t.log" || true
done
exit $status
