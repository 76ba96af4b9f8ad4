#!/usr/bin/env bash
# Formats the C++ sources git tracks with the repository's .clang-format.
#   tools/format.sh          rewrite the files in place
#   tools/format.sh --check  change nothing; name each line that differs and fail if any does
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
if [ "${1:-}" = "--check" ]; then
    if ! clang-format --style=file --dry-run --Werror "${files[@]}"; then
        echo "sources differ from .clang-format: run tools/format.sh"
        exit 1
    fi
    echo "${#files[@]} files formatted as .clang-format says"
else
    clang-format --style=file -i "${files[@]}"
fi
