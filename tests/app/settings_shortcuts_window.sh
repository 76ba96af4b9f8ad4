#!/usr/bin/env bash
# The window's own keys over the open settings screen, played with xdotool on an Xvfb screen:
# F10 opens the settings and F12 saves a screenshot over them (the overlay and full screen, F1 and
# F11, go the same way: tests/render/SettingsShortcutsTest.cpp).
#   settings_shortcuts_window.sh BINARY
# Exits 77 (reported as skipped) without Xvfb or xdotool.
set -uo pipefail
binary=$(realpath "$1")
# shellcheck source=../support/xvfb_play.sh
source "$(dirname "$(realpath "$0")")/../support/xvfb_play.sh"

cat > "$work/play.sh" <<PLAY
SDL_AUDIODRIVER=dummy "$binary" --scene Mainmenu --seconds 9 --data-dir "$work/data" \
    > "$work/out.txt" 2>&1 &
game=\$!
xdotool search --sync --name . > /dev/null
sleep 4
xdotool key F10; sleep 0.8
xdotool key F12; sleep 0.8
wait \$game
echo "exit \$?" >> "$work/out.txt"
PLAY
play_on_xvfb "$work/play.sh"

grep -q '^exit 0$' "$work/out.txt" || fail "the window run failed: $(cat "$work/out.txt")"
log="$work/data/game.log"
grep -q '^Settings: opened$' "$log" || fail "F10 did not open the settings"
# The screenshot comes after the settings opened: it was taken over them.
sed -n '/^Settings: opened$/,$p' "$log" | grep -q '^Screenshot saved: ' || fail "F12 saved no screenshot over the settings"
ls "$work/data/screenshots/"*.png > /dev/null 2>&1 || fail "no screenshot file"
[ $status = 0 ] || { echo "--- game.log:"; cat "$log"; }
[ $status = 0 ] && echo "F12 over the settings saved a screenshot"
exit $status
