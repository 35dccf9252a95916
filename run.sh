#!/usr/bin/env bash
# Builds a release build and starts the program. ./run.sh FILE opens FILE in the viewer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh runtime

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVURODOR_WERROR=OFF -DVURODOR_TESTS=OFF \
    -DVURODOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found; showing the statistics of the recording instead of the windows."
    [ $# -gt 0 ] || set -- examples/nacht_schlafzimmer.txt
    exec "$build/src/app/zuvtool" stats "$@"
fi
# A file named here opens straight in the viewer; without one the start picture comes first.
[ $# -gt 0 ] && set -- -e "$@"
exec "$build/src/app/vurodor" "$@"
