#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a release build and checks it with lintian, which must report no
# error and no warning, and among its informational tags none of hardening or unneeded sections.
# Slower than the test suite (a whole release build), so not part of it.
# Usage: scripts/check-package.sh [BUILD_FOLDER]      (default build/pkg)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

build=${1:-build/pkg}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVURODOR_WERROR=OFF -DVURODOR_TESTS=OFF \
    -DVURODOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/vurodor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vurodor_*.deb)
echo "Checking $deb"
lintian --fail-on error,warning "$deb"
echo "lintian: no error, no warning"
# The hardening Debian gives its own packages, and no section a stripped binary need not carry:
# lintian tells these only among its informational tags.
tags=$(lintian -I "$deb" | grep -E ': (hardening-|binary-has-unneeded-section)' || true)
if [ -n "$tags" ]; then
    echo "$tags"
    exit 1
fi
echo "lintian -I: hardened, no unneeded section"
