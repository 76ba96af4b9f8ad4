#!/usr/bin/env bash
# Rewrites the README's pictures, docs/screenshots/mission*.png, from the game itself: each is the
# window build's own --screenshot of a mission a moment after its briefing's START is pressed,
# at 640 x 360 under Xvfb.
#   tools/readme_screenshots.sh        (needs a built build/app/groundworks and xvfb-run)
set -euo pipefail
cd "$(dirname "$0")/.."
script=$(mktemp)
trap 'rm -f "$script"' EXIT
for mission in 17 7 11; do
    echo "at 5 click MissionCanvas/Briefing/PlayButton" > "$script"
    # The excavator's start hint would cover the machine: answer it and work the arm into the heap.
    if [ "$mission" = 17 ]; then
        printf '%s\n' "at 5.2 click MissionCanvas/StartHint/HintOk" \
            'at 5.3 axis "Joystick Move Y" 1' 'at 5.5 axis "Joystick Move Y" 0' \
            'at 5.5 axis Horizontal -1' 'at 5.7 axis Horizontal 0' >> "$script"
    fi
    xvfb-run -a -s "-screen 0 640x360x24" env SDL_AUDIODRIVER=dummy build/app/groundworks \
        --scene PlayroundView_2022 --mission "$mission" --window 640x360 --quality high \
        --script "$script" --data-dir "$(mktemp -d)" --screenshot "docs/screenshots/mission$mission.png" --seconds 7 > /dev/null 2>&1
done
