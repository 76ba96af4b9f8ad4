#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed program from elsewhere: the
# files sit where a Linux desktop looks for them, the program reads the installed assets (a
# broken installed scene list makes it refuse to start) and keeps its saves in the XDG folder.
set -u
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null || fail "cmake --install"
for f in bin/groundworks share/groundworks/assets/settings.json share/groundworks/assets/scenes/build.json \
         share/applications/io.groundworks.Groundworks.desktop share/metainfo/io.groundworks.Groundworks.metainfo.xml \
         share/icons/hicolor/256x256/apps/io.groundworks.Groundworks.png share/icons/hicolor/48x48/apps/io.groundworks.Groundworks.png; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -qx 'Exec=groundworks' "$prefix/share/applications/io.groundworks.Groundworks.desktop" || fail "desktop entry runs something else"
grep -qx 'Icon=io.groundworks.Groundworks' "$prefix/share/applications/io.groundworks.Groundworks.desktop" || fail "desktop entry icon"
grep -q '<launchable type="desktop-id">io.groundworks.Groundworks.desktop</launchable>' \
    "$prefix/share/metainfo/io.groundworks.Groundworks.metainfo.xml" || fail "metadata does not name the desktop entry"

mkdir -p "$prefix/elsewhere" "$prefix/xdg"
cd "$prefix/elsewhere" || fail "cd"
env -u GROUNDWORKS_ASSETS XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/groundworks" --headless --scene Mainmenu --seconds 0.2 \
    > out.txt 2>&1 || fail "the installed program did not run: $(cat out.txt)"
[ -e "$prefix/xdg/groundworks/prefs.sqlite3" ] || fail "saves are not in \$XDG_DATA_HOME/groundworks"

# The window runner is a module the program opens for a window run; the installed program finds
# its installed one. Whether a window then opens depends on the display (none here): either it
# plays, or it says it cannot open the window.
[ -n "$(find "$prefix" -name groundworks-window.so)" ] || fail "the window module is not installed"
env -u GROUNDWORKS_ASSETS -u WAYLAND_DISPLAY DISPLAY=:987 XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/groundworks" \
    --scene Mainmenu --seconds 0.2 > out.txt 2>&1
code=$?
grep -q "no window runner" out.txt && fail "the installed program did not find its window module: $(cat out.txt)"
[ $code -eq 0 ] || grep -q "cannot open the window" out.txt || fail "the installed window run: $(cat out.txt)"

cp "$prefix/share/groundworks/assets/scenes/build.json" build.json.kept
echo '{"scenes": 5}' > "$prefix/share/groundworks/assets/scenes/build.json"
env -u GROUNDWORKS_ASSETS XDG_DATA_HOME="$prefix/xdg" "$prefix/bin/groundworks" --headless --scene Mainmenu --seconds 0.2 \
    > out.txt 2>&1
[ $? -eq 3 ] || fail "the installed program did not read its installed scene list"
echo "installed layout ok"
