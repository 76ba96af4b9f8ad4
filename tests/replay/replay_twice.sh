#!/usr/bin/env bash
# Determinism of one winning scenario: played twice from its script, and its recorded replay
# played back twice, every run must give the same standard output, byte for byte, end on the same
# state hash (terrain heights and every body's pose, printed just before the script's quit) and
# leave the same saved keys.
#   replay_twice.sh BINARY SCENARIO.gws
set -uo pipefail
binary=$(realpath "$1")
scenario=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

read -r -a opts < <(grep -m1 '^#! run' "$scenario" | cut -c8-)
# The hash is printed at the moment the script quits.
sed -E 's/^(at [0-9.]+ )?quit[[:space:]]*$/\1print statehash\nquit/' "$scenario" | grep -v '^#! run' > "$work/script.gws"
grep -q '^print statehash$\|^at [0-9.]* print statehash$' "$work/script.gws" || { echo "no quit line in $scenario"; exit 1; }

cd "$(dirname "$scenario")"
play() { # NAME ARGS...
    local name=$1
    shift
    mkdir -p "$work/$name"
    "$binary" --headless --data-dir "$work/$name" "$@" > "$work/$name.out" 2> "$work/$name.err"
    echo "exit $?" >> "$work/$name.out"
    python3 "$here/prefs_dump.py" "$work/$name" > "$work/$name.keys"
}
play first --script "$work/script.gws" --record "$work/run.gwr" "${opts[@]}"
play second --script "$work/script.gws" "${opts[@]}"
play replay1 --replay "$work/run.gwr"
play replay2 --replay "$work/run.gwr"

grep -q '^statehash = ' "$work/first.out" || { echo "no state hash printed"; cat "$work/first.err"; exit 1; }
status=0
for run in second replay1 replay2; do
    if ! diff -u "$work/first.out" "$work/$run.out"; then
        echo "--- $run: standard output differs from the first run's"
        cat "$work/$run.err"
        status=1
    fi
    if ! diff -u "$work/first.keys" "$work/$run.keys"; then
        echo "--- $run: saved keys at the end differ from the first run's"
        status=1
    fi
done
exit $status
