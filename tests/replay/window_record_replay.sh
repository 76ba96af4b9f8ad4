#!/usr/bin/env bash
# A window run played with keys (xdotool on an Xvfb screen) and recorded, then replayed headless:
# the replay's log lines are the window's, the saved keys at the end are the same and so is the
# outcome (the state hash printed at the end: terrain and every machine's pose).
#   window_record_replay.sh BINARY
# Exits 77 (reported as skipped) without Xvfb or xdotool.
set -uo pipefail
binary=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../support/xvfb_play.sh
source "$(dirname "$(realpath "$0")")/../support/xvfb_play.sh"
mkdir "$work/window" "$work/replay"
# The window run ends on its own; its script only prints the state at the end.
printf 'at 11 print statehash\n' > "$work/end.gws"

# Mission 17 with the keyboard: Tab chooses START, Return presses it, then the arm goes down (K),
# the bucket curls (J) and the boom rises (W), each key held for a while.
cat > "$work/play.sh" <<PLAY
"$binary" --scene PlayroundView_2022 --mission 17 --seconds 11.5 --data-dir "$work/window" \
    --script "$work/end.gws" --record "$work/window.gwr" > "$work/window.out" 2> "$work/window.err" &
game=\$!
win=\$(xdotool search --sync --name . | head -1)
xdotool mousemove --sync 640 100
sleep 5
for k in Tab Return; do xdotool key \$k; sleep 0.5; done
for k in k j w; do xdotool keydown \$k; sleep 0.8; xdotool keyup \$k; sleep 0.2; done
wait \$game
echo "exit \$?" >> "$work/window.out"
PLAY
play_on_xvfb "$work/play.sh"

grep -q '^exit 0$' "$work/window.out" || fail "the window run failed: $(cat "$work/window.out" "$work/window.err")"
grep -q '^key\|^click\|^axis' "$work/window.gwr" || fail "no key reached the recording: $(head -40 "$work/window.gwr")"
grep -q '^click ' "$work/window.gwr" || fail "START was not pressed by the keys"

"$binary" --headless --data-dir "$work/replay" --replay "$work/window.gwr" > "$work/replay.out" 2> "$work/replay.err"
code=$?
[ "$code" = 0 ] || fail "the replay exited $code: $(cat "$work/replay.err")"
[ -s "$work/replay.err" ] && fail "the replay complained: $(cat "$work/replay.err")"
# The log: the window's file holds the game's lines, and the window's own note about the sound
# device, which a headless run has none of.
grep -v '^Audio: ' "$work/window/game.log" > "$work/window.log"
grep -v '^statehash = ' "$work/replay.out" > "$work/replay.log"
diff -u "$work/window.log" "$work/replay.log" || fail "the log lines differ"
[ -s "$work/window.log" ] || fail "the window logged nothing"
diff -u <(grep '^statehash = ' "$work/window.out") <(grep '^statehash = ' "$work/replay.out") || fail "the outcome differs"
grep -q '^statehash = ' "$work/replay.out" || fail "no state hash"
diff -u <(python3 "$here/prefs_dump.py" "$work/window") <(python3 "$here/prefs_dump.py" "$work/replay") ||
    fail "the saved keys differ"
[ $status = 0 ] || { echo "--- the recording:"; head -80 "$work/window.gwr"; }

# The window keeps the last five runs' replays: six older ones there, a run adds the seventh and
# the two oldest go. With the switch off, nothing is kept.
mkdir -p "$work/keep/replays"
for n in 1 2 3 4 5 6; do printf 'replay 1\nend\n' > "$work/keep/replays/replay-00000$n.gwr"; done
short() { timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --scene Mainmenu --seconds 1 --data-dir "$work/keep" "$@" > /dev/null 2>&1; }
short
kept=$(cd "$work/keep/replays" && ls | tr '\n' ' ')
[ "$kept" = "replay-000003.gwr replay-000004.gwr replay-000005.gwr replay-000006.gwr replay-000007.gwr " ] ||
    fail "kept replays: $kept"
grep -q '^run --scene Mainmenu --fps 60$' "$work/keep/replays/replay-000007.gwr" || fail "the kept replay is not this run's"
tail -1 "$work/keep/replays/replay-000007.gwr" | grep -q '^end$' || fail "the kept replay has no end"
printf 'pref set gw.window.keepReplays 0\nquit\n' > "$work/off.gws"
"$binary" --headless --data-dir "$work/keep" --script "$work/off.gws" > /dev/null
short
[ -e "$work/keep/replays/replay-000008.gwr" ] && fail "a replay was kept with gw.window.keepReplays 0"
exit $status
