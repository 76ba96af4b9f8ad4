#!/usr/bin/env bash
# The layer check must fail on each kind of upward include and pass a tree whose arrows point down.
set -euo pipefail
checker="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{engine/core,kits/tween,game/level,app}
echo '#include "engine/core/A.h"' > "$tree/kits/tween/Tween.cpp"
echo '#include "kits/tween/Tween.h"' > "$tree/game/level/Level.cpp"
echo '#include "game/level/Level.h"' > "$tree/app/main.cpp"
echo '#include <vector>' > "$tree/engine/core/A.h"
python3 "$checker" "$tree" || { echo "a clean tree was refused"; exit 1; }

for bad in 'engine/core/A.h:#include "kits/tween/Tween.h"' \
           'engine/core/B.cpp:  #  include "game/level/Level.h"' \
           'kits/tween/Tween.h:#include "game/level/Level.h"' \
           'game/level/Level.h:#include "app/Options.h"'; do
    file="${bad%%:*}" line="${bad#*:}"
    cp -r "$tree" "$tree.bad"
    echo "$line" >> "$tree.bad/$file"
    if out=$(python3 "$checker" "$tree.bad"); then
        echo "not caught: $line in $file"; rm -rf "$tree.bad"; exit 1
    fi
    grep -q "^$file:" <<<"$out" || { echo "wrong file named for $file: $out"; rm -rf "$tree.bad"; exit 1; }
    rm -rf "$tree.bad"
done
echo "upward includes caught"
