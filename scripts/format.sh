#!/usr/bin/env bash
# Formats every C++ source and header of the program, the CLI, the tests, the benchmarks and the
# fuzz targets with the project's .clang-format. With --check it changes nothing and fails,
# naming the files, when any file is not formatted so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang-format
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    if ! clang-format --dry-run --Werror "${files[@]}"; then
        echo "clang-format: the files above differ from .clang-format (scripts/format.sh fixes them)" >&2
        exit 1
    fi
    echo "clang-format: every file is formatted"
else
    clang-format -i "${files[@]}"
fi
