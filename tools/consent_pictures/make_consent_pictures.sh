#!/usr/bin/env bash
# Rebuilds the consent screen's pictures in assets/streaming/<game id>/ (the folder named by the
# GameId in scene 0). Needs g++ and Debian's libsdl2-image-dev.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/assets/streaming/${1:-groundworks/}"
mkdir -p "$out"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic "$root/tools/consent_pictures/consent_pictures.cpp" \
    $(pkg-config --cflags --libs SDL2_image) -o "$bin/consent_pictures"
"$bin/consent_pictures" "$out"
