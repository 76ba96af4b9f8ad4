#!/bin/bash
# CPU time per frame of a window run, measured the same way for any build (also those without
# --benchmark): the process's CPU time (every thread) over a fixed-clock run of 12 s of game time
# less that of a 2 s run, over the 600 frames between. Needs a display (Xvfb).
#   bench/window_frame_cpu.sh BINARY [ARGS...]
set -eu
binary=$1
shift
cpu() {
    local TIMEFORMAT='%U %S'
    { time "$binary" "$@" --screenshot /tmp/window_frame_cpu.png >/dev/null 2>&1; } 2>&1 | awk '{print $1 + $2}'
}
short=$(cpu "$@" --seconds 2)
long=$(cpu "$@" --seconds 12)
awk -v a="$short" -v b="$long" 'BEGIN { printf "CPU %.1f ms per frame\n", (b - a) * 1000 / 600 }'
