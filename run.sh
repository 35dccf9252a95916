#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
# A file named first opens straight in the viewer; options (-t, SL de, ...) go to the program as
# they are; without arguments the start picture comes first.
if [ $# -gt 0 ] && [ -f "$1" ]; then
    set -- -e "$@"
fi
exec "$build/src/app/vurodor" "$@"
