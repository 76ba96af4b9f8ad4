# Sourced by the tests that play a window run with keys (xdotool on an Xvfb screen).
# Sets `work` to a scratch folder (kept and named when KEEP is set), skips the test (exit 77)
# without Xvfb or xdotool, and gives `play_on_xvfb SCRIPT` and `fail MESSAGE` (which sets `status`).
for tool in xvfb-run Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "kept $work" || trap 'rm -rf "$work"' EXIT
status=0

# Runs SCRIPT (a bash script that starts the game and sends it keys) on a 1280 x 720 screen.
play_on_xvfb() {
    timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" bash "$1"
}

fail() {
    echo "FAIL: $*"
    status=1
}
