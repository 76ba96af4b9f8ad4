#!/usr/bin/env bash
# A replay file is checked before anything runs: a damaged one (cut short, a bad number, an
# unknown command) exits 2 with one line naming the file and line; one from another build plays,
# saying so in one line first, and ends as the recording did.
#   replay_file_checks.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# A short recorded run to damage: mission 0 with the briefing's button pressed.
cat > "$work/script.gws" <<'GWS'
pref set Tank1 3
at 3.6 click MissionCanvas/Briefing/PlayButton
at 4 axis Vertical 1
at 5 print pref Tank1
at 5 quit
GWS
mkdir "$work/rec"
"$binary" --headless --scene PlayroundView_2022 --mission 0 --data-dir "$work/rec" --script "$work/script.gws" \
    --record "$work/good.gwr" > "$work/good.out" 2>&1 || fail "the recorded run failed"
grep -q '^key\|^axis Vertical 1$' "$work/good.gwr" || fail "the replay holds no input: $(cat "$work/good.gwr")"
lines=$(wc -l < "$work/good.gwr")

# name | how the file is damaged (sed program) | the error's line number | words the error holds
cases=(
    "cut short|\$d|$((lines - 1))|cut short"
    "cut mid-file|$((lines / 2)),\$d|$((lines / 2 - 1))|cut short"
    "bad frame duration|/^frame\$/{s/.*/frame 0.01x/;:a;n;ba}|FIRST|bad number \"0.01x\""
    "bad axis value|s/^axis Vertical 1\$/axis Vertical one/|AXIS|bad number \"one\""
    "unknown command|/^axis Vertical 1\$/i jump high|AXIS|unknown command \"jump\""
    "bad frame count|/^frames /{s/^frames .*/frames -4/;:a;n;ba}|FRAMES|bad number \"-4\""
    "not a replay|1,2d|1|not a replay"
)
first=$(grep -n -m1 '^frame$' "$work/good.gwr" | cut -d: -f1)
axis=$(grep -n -m1 '^axis Vertical 1$' "$work/good.gwr" | cut -d: -f1)
frames=$(grep -n -m1 '^frames ' "$work/good.gwr" | cut -d: -f1)
for c in "${cases[@]}"; do
    IFS='|' read -r name program line words <<< "$c"
    line=${line/FIRST/$first}
    line=${line/AXIS/$axis}
    line=${line/FRAMES/$frames}
    sed -e "$program" "$work/good.gwr" > "$work/bad.gwr"
    mkdir -p "$work/bad"
    "$binary" --headless --data-dir "$work/bad" --replay "$work/bad.gwr" > "$work/bad.out" 2> "$work/bad.err"
    code=$?
    [ "$code" = 2 ] || fail "$name: exit $code, not 2"
    [ "$(wc -l < "$work/bad.err")" = 1 ] || fail "$name: not one line: $(cat "$work/bad.err")"
    grep -qF "$work/bad.gwr:$line: " "$work/bad.err" || fail "$name: line $line not named: $(cat "$work/bad.err")"
    grep -qF "$words" "$work/bad.err" || fail "$name: no \"$words\" in: $(cat "$work/bad.err")"
    [ -s "$work/bad.out" ] && fail "$name: the damaged replay ran: $(head -3 "$work/bad.out")"
    [ -e "$work/bad/prefs.sqlite3" ] && fail "$name: the damaged replay touched the data folder"
done

# Another build: still plays to the same end, with one line saying so first.
sed -e 's/^scenes .*/scenes 0123456789abcdef/' -e 's/^game .*/game 0.9.0/' "$work/good.gwr" > "$work/other.gwr"
"$binary" --headless --replay "$work/other.gwr" > "$work/other.out" 2> "$work/other.err"
code=$?
[ "$code" = 0 ] || fail "other build: exit $code"
[ "$(wc -l < "$work/other.err")" = 1 ] || fail "other build: not one line: $(cat "$work/other.err")"
grep -q 'another build (game 0.9.0, this is .*; scene files 0123456789abcdef, these are ' "$work/other.err" ||
    fail "other build: $(cat "$work/other.err")"
diff -u "$work/good.out" "$work/other.out" || fail "other build: the output differs"
# The same build says nothing.
"$binary" --headless --replay "$work/good.gwr" > /dev/null 2> "$work/same.err"
[ -s "$work/same.err" ] && fail "same build: $(cat "$work/same.err")"
exit $status
