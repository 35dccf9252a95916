#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line "SPDX-License-Identifier: GPL-3.0-or-later" at the top of every file the
# project wrote as source, script or build file, where it is missing; files that carry one
# already (with whatever licence) are left as they are, so running it again changes nothing.
#
# Usage: scripts/add-spdx.sh           add the line where it is missing
#        scripts/add-spdx.sh --check   only list the files without it; exit status 1 if any
#
# Which files get the line, by name:
#   *.cpp *.cc *.c *.h *.hpp           "// SPDX-..." as the first line
#   *.sh *.py *.cmake CMakeLists.txt   "# SPDX-..." as the first line, after a "#!" line and a
#   packaging/completion/*             Python coding line
#   files starting with "#!"           (scripts without an extension, such as .ci/run)
#   packaging/man/*.[1-8]              '.\" SPDX-...' as the first line
# Everything else gets no line: texts and data (*.md, *.xml, *.desktop, *.qrc, *.json, the
# licence text LICENSE, Debian's copyright file), pictures and sounds, and whatever lies under
# examples/, fuzz/corpus/, fuzz/regressions/ and the tests' fixtures/ folders, whose bytes are
# the point of them, even where a name looks like source.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
    --check) check=1 ;;
    "") ;;
    *) echo "usage: scripts/add-spdx.sh [--check]" >&2; exit 64 ;;
esac

readonly tag="SPDX-License-Identifier: GPL-3.0-or-later"

# The project's files: those git knows, or every file outside build folders in an unpacked copy.
project_files()
{
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . \( -path ./.git -o -path './build*' \) -prune -o -type f -printf '%P\0'
    fi
}

# The comment that carries the line in this file, or nothing for a file that gets none.
comment_of()
{
    local path=$1
    case "$path" in
        examples/* | fuzz/corpus/* | fuzz/regressions/* | */fixtures/*) return ;;
    esac
    case "$path" in
        *.cpp | *.cc | *.c | *.h | *.hpp) echo "//" ;;
        *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | packaging/completion/*) echo "#" ;;
        packaging/man/*.[1-8]) echo '.\"' ;;
        *)
            if [[ "${path##*/}" != *.* ]] && [ "$(head -c 2 "$path" | tr -d '\0')" = "#!" ]; then
                echo "#"
            fi
            ;;
    esac
}

# True when the file's first lines already name a licence.
has_tag()
{
    head -n 5 "$1" | grep -q "SPDX-License-Identifier:"
}

# Writes the line after the "#!" line and a Python coding line, if any, else first.
add_tag()
{
    local path=$1 comment=$2 skip=0 tmp
    if [ "$(head -c 2 "$path")" = "#!" ]; then skip=1; fi
    if [[ "$path" == *.py ]] && sed -n "$((skip + 1))p" "$path" | grep -Eq '^#.*coding[:=]'; then
        skip=$((skip + 1))
    fi
    tmp=$(mktemp)
    {
        head -n "$skip" "$path"
        printf '%s %s\n' "$comment" "$tag"
        tail -n "+$((skip + 1))" "$path"
    } >"$tmp"
    # Written over the old file rather than moved onto it, so that its mode stays.
    cat "$tmp" >"$path"
    rm -f "$tmp"
}

missing=0
while IFS= read -r -d '' path; do
    [ -f "$path" ] || continue
    comment=$(comment_of "$path")
    [ -n "$comment" ] || continue
    has_tag "$path" && continue
    missing=$((missing + 1))
    if [ "$check" -eq 1 ]; then
        echo "no SPDX line: $path"
    else
        add_tag "$path" "$comment"
        echo "added: $path"
    fi
done < <(project_files)

if [ "$check" -eq 1 ] && [ "$missing" -gt 0 ]; then
    echo "$missing file(s) without \"$tag\"; scripts/add-spdx.sh adds it." >&2
    exit 1
fi
exit 0
