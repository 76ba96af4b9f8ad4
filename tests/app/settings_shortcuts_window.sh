#!/usr/bin/env bash
# The window's own keys over the open settings screen, played with xdotool on an Xvfb screen:
# F10 opens the settings and F12 saves a screenshot over them (the overlay and full screen, F1 and
# F11, go the same way: tests/render/SettingsShortcutsTest.cpp).
#   settings_shortcuts_window.sh BINARY
# Exits 77 (reported as skipped) without Xvfb or xdotool.
set -uo pipefail
binary=$(realpath "$1")
for tool in xvfb-run Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "kept $work" || trap 'rm -rf "$work"' EXIT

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
timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/play.sh"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
grep -q '^exit 0$' "$work/out.txt" || fail "the window run failed: $(cat "$work/out.txt")"
log="$work/data/game.log"
grep -q '^Settings: opened$' "$log" || fail "F10 did not open the settings"
# The screenshot comes after the settings opened: it was taken over them.
sed -n '/^Settings: opened$/,$p' "$log" | grep -q '^Screenshot saved: ' || fail "F12 saved no screenshot over the settings"
ls "$work/data/screenshots/"*.png > /dev/null 2>&1 || fail "no screenshot file"
[ $status = 0 ] || { echo "--- game.log:"; cat "$log"; }
[ $status = 0 ] && echo "F12 over the settings saved a screenshot"
exit $status
