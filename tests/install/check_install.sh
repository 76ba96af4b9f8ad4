#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed program from elsewhere, as a
# player who installed it would: the files sit where a Linux desktop looks for them; the program,
# started from another folder (or through a link to it), reads the installed assets (a broken
# installed scene list makes it refuse to start), plays exactly as the build tree does, and keeps
# its saves where it always has: --data-dir, else $XDG_DATA_HOME/groundworks, else
# ~/.local/share/groundworks.
set -u
build="$1"
scenarios="$2"
source "$(dirname "$0")/fresh_install.sh"
fresh_install "$build"
for f in bin/groundworks lib/groundworks/groundworks-window.so share/groundworks/assets/settings.json \
         share/groundworks/assets/scenes/build.json share/applications/io.groundworks.Groundworks.desktop \
         share/metainfo/io.groundworks.Groundworks.metainfo.xml; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/io.groundworks.Groundworks.png"
    [ -e "$icon" ] || fail "the ${size}x${size} icon is not installed"
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "the ${size}x${size} icon is not ${size} pixels square"
done
# The menu starts the program by its full path: the prefix's bin/ need not be on the PATH.
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/io.groundworks.Groundworks.svg" ||
    fail "the scalable icon is not installed"
grep -qx "Exec=$prefix/bin/groundworks" "$prefix/share/applications/io.groundworks.Groundworks.desktop" ||
    fail "desktop entry runs something else: $(grep ^Exec "$prefix/share/applications/io.groundworks.Groundworks.desktop")"
# A prefix with characters the Exec line reserves gets them quoted and escaped as the format says.
odd="$prefix/odd/a b\$c%d\"e"
cmake --install "$build" --prefix "$odd" > /dev/null || fail "cmake --install into an odd prefix"
[ "$(grep ^Exec "$odd/share/applications/io.groundworks.Groundworks.desktop")" = \
  'Exec="'"$prefix"'/odd/a b\\$c%%d\\"e/bin/groundworks"' ] ||
    fail "the Exec line of an odd prefix: $(grep ^Exec "$odd/share/applications/io.groundworks.Groundworks.desktop")"
grep -qx 'Icon=io.groundworks.Groundworks' "$prefix/share/applications/io.groundworks.Groundworks.desktop" || fail "desktop entry icon"
grep -q '<launchable type="desktop-id">io.groundworks.Groundworks.desktop</launchable>' \
    "$prefix/share/metainfo/io.groundworks.Groundworks.metainfo.xml" || fail "metadata does not name the desktop entry"

mkdir -p "$prefix/elsewhere" "$prefix/xdg" "$prefix/home" "$prefix/built"
cd "$prefix/elsewhere" || fail "cd"
installed() { env -u GROUNDWORKS_ASSETS -u XDG_DATA_HOME HOME="$prefix/home" "$@"; }
play() { installed XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/groundworks" --headless "$@"; }

# The mission the way a player starts it, against the build tree's program on the same options.
play --scene PlayroundView_2022 --mission 17 --seconds 1 > installed.txt 2> err.txt ||
    fail "the installed program did not run: $(cat err.txt)"
[ -s "$prefix/xdg/groundworks/prefs.sqlite3" ] || fail "saves are not in \$XDG_DATA_HOME/groundworks"
grep -q 'statment value is=17' installed.txt || fail "the installed program did not start mission 17: $(cat installed.txt)"
installed XDG_DATA_HOME="$prefix/built" "$build/app/groundworks" --headless --scene PlayroundView_2022 --mission 17 \
    --seconds 1 > built.txt 2>&1 || fail "the build tree's program did not run"
diff -u built.txt installed.txt || fail "the installed program plays mission 17 differently from the build tree's"

# A whole scripted play-through, won: its output is the scenario's own expected output, and the
# unlock it earns is in the XDG store for the next start.
scenario="$scenarios/excavator_loads_truck_mission17.gws"
read -r -a opts < <(sed -n '1s/^#! run //p' "$scenario")
sed 1d "$scenario" > play.gws
{ echo "== run 1 exit=0"; play --script play.gws "${opts[@]}" 2> err.txt; } > scenario.txt
diff -u "${scenario%.gws}.expected" scenario.txt || fail "the installed program's play-through differs: $(cat err.txt)"
printf 'print pref Tank1\nquit\n' > read.gws
[ "$(play --script read.gws | grep '^pref ')" = "pref Tank1 = 19" ] || fail "the won mission was not kept in \$XDG_DATA_HOME"

# Started through a link (a launcher's or ~/bin's), it still finds its own prefix.
ln -s "$prefix/bin/groundworks" linked
installed XDG_DATA_HOME="$prefix/xdg" ./linked --headless --script read.gws > linked.txt 2>&1 ||
    fail "the program started through a link did not run: $(cat linked.txt)"
grep -qx 'pref Tank1 = 19' linked.txt || fail "the program started through a link: $(cat linked.txt)"

# Without XDG_DATA_HOME the saves go to ~/.local/share/groundworks; --data-dir wins over both.
installed "$prefix/bin/groundworks" --headless --script read.gws > home.txt 2>&1 || fail "run with HOME only"
[ -s "$prefix/home/.local/share/groundworks/prefs.sqlite3" ] || fail "saves are not in ~/.local/share/groundworks"
grep -qx 'pref Tank1 = 0' home.txt || fail "the HOME store is not a fresh one: $(cat home.txt)"
play --data-dir "$prefix/own" --script read.gws > own.txt 2>&1 || fail "run with --data-dir"
[ -s "$prefix/own/prefs.sqlite3" ] || fail "saves are not in --data-dir"
grep -qx 'pref Tank1 = 0' own.txt || fail "--data-dir read another store: $(cat own.txt)"

# The window runner is a module the program opens for a window run; the installed program finds
# its installed one. Whether a window then opens depends on the display (none here): either it
# plays, or it says it cannot open the window.
env -u GROUNDWORKS_ASSETS -u WAYLAND_DISPLAY DISPLAY=:987 XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/groundworks" \
    --scene Mainmenu --seconds 0.2 > out.txt 2>&1
code=$?
grep -q "no window runner" out.txt && fail "the installed program did not find its window module: $(cat out.txt)"
[ $code -eq 0 ] || grep -q "cannot open the window" out.txt || fail "the installed window run: $(cat out.txt)"

echo '{"scenes": 5}' > "$prefix/share/groundworks/assets/scenes/build.json"
play --scene Mainmenu --seconds 0.2 > out.txt 2>&1
[ $? -eq 3 ] || fail "the installed program did not read its installed scene list"
echo "installed layout ok"
