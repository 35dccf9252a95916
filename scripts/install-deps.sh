#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, when any is missing.
# Usage: scripts/install-deps.sh [runtime|test|fuzz|package]
set -euo pipefail

# libqpdf-dev: the reports of several recordings get their bookmarks (the PDF outline) from qpdf.
# libexpat1-dev: GPX tracks are read in one pass without a document tree.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl1-mesa-dev libpugixml-dev
          libexpat1-dev libfast-float-dev libqpdf-dev fonts-dejavu-core qt6-translations-l10n)
if [ "${1:-runtime}" = test ]; then
    # poppler-utils: the tests read the PDFs back with pdfinfo, pdftotext, pdftohtml (the outline)
    # and pdftoppm; locales: a test builds a German locale to check that number texts ignore the C
    # library's locale; python3-pandas: a test reads the CSV export as an analysis script does;
    # tzdata: the GPS time zones are checked against a zone with daylight saving.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils locales python3-pandas tzdata)
    # mandoc, groff-base: the manual pages are checked for warnings; appstream: the software
    # centre metadata is validated; bash-completion: zuvtool's completion runs with its helpers.
    packages+=(mandoc groff-base appstream bash-completion)
elif [ "${1:-runtime}" = package ]; then
    # scripts/check-package.sh: lintian checks the .deb that CPack makes.
    packages+=(lintian)
elif [ "${1:-runtime}" = fuzz ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please run as root or install sudo." >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
