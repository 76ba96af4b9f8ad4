#!/usr/bin/env bash
# Plays one scenario through the real binary and compares its standard output, byte for byte,
# with the .expected file beside it.
#
# A scenario file holds one or more runs, each opened by a header line
#   #! run [OPTIONS...] [exit=N]
# followed by that run's script. All runs share one fresh data directory, so a later run sees
# what an earlier one saved. Each run's output is preceded by "== run K exit=CODE".
# Set UPDATE=1 to rewrite the .expected file from the current output.
set -uo pipefail
binary=$(realpath "$1")
scenario=$(realpath "$2")
expected="${scenario%.gws}.expected"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"

awk -v dir="$work" '
    /^#! run/ { n++; file = dir "/run" n ".gws"; print substr($0, 8) > (dir "/run" n ".opts"); next }
    n > 0 { print > file }
' "$scenario"

actual="$work/actual"
: > "$actual"
k=1
while [ -f "$work/run$k.opts" ]; do
    read -r -a opts < "$work/run$k.opts" || true
    args=()
    for o in "${opts[@]}"; do
        args+=("${o//@SCENARIOS@/$(dirname "$scenario")}")
    done
    touch "$work/run$k.gws"
    (cd "$(dirname "$scenario")" && "$binary" --headless --data-dir "$work/data" --script "$work/run$k.gws" "${args[@]}" \
        > "$work/out$k" 2> "$work/err$k")
    code=$?
    echo "== run $k exit=$code" >> "$actual"
    cat "$work/out$k" >> "$actual"
    k=$((k + 1))
done

if [ "${UPDATE:-0}" = 1 ]; then
    cp "$actual" "$expected"
    exit 0
fi
if ! diff -u "$expected" "$actual"; then
    echo "--- standard error of the runs:"
    cat "$work"/err*
    exit 1
fi
