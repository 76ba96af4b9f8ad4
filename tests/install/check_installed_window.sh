#!/usr/bin/env bash
# The installed game's window, under Xvfb: started from another folder, it draws mission 17
# as the build tree's program does, so its window module, meshes, models and pictures all come
# from the installed tree. Skipped (exit 77) without xvfb-run.
set -u
build="$1"
command -v xvfb-run > /dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
source "$(dirname "$0")/fresh_install.sh"
fresh_install "$build"
mkdir -p "$prefix/elsewhere"
cd "$prefix/elsewhere" || fail "cd"

shoot() {
    local program="$1" picture="$2"
    env -u GROUNDWORKS_ASSETS XDG_DATA_HOME="$prefix/xdg-$picture" SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 800x600x24" "$program" --window 800x600 --scene PlayroundView_2022 --mission 17 \
        --screenshot "$prefix/$picture.png" --seconds 1 > "$picture.log" 2>&1 ||
        fail "$program did not take its picture: $(cat "$picture.log")"
    [ -s "$prefix/$picture.png" ] || fail "$program wrote no picture"
}
shoot "$prefix/bin/groundworks" installed
shoot "$build/app/groundworks" built
# Close, not byte-equal: two runs of one program may settle a few horizon pixels differently.
python3 "$(dirname "$0")/pictures_close.py" "$prefix/installed.png" "$prefix/built.png" ||
    fail "the installed game draws mission 17 differently"
echo "installed window ok"
