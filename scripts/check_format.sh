#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file of the project is laid out as .clang-format
# says; lists the lines that are not. To lay them out:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
formatter=$(command -v clang-format-14 || command -v clang-format) || {
    echo "clang-format is not installed (scripts/setup.sh --tests installs it)" >&2
    exit 1
}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
"$formatter" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
