#!/usr/bin/env bash
# Installs the Debian packages the build needs. Sourced by ./run and ./test.
# Everything comes from Debian's own archive; nothing is downloaded any other way.
groundworks_packages=(
    cmake ninja-build g++ pkg-config python3 fonts-dejavu-core
    libsdl2-dev libsdl2-image-dev libepoxy-dev libbullet-dev libimgui-dev
    libsqlite3-dev nlohmann-json3-dev libsimdjson-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libtinygltf-dev libstb-dev
)

groundworks_install_deps() {
    local extra=("$@") missing=() pkg
    for pkg in "${groundworks_packages[@]}" "${extra[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        return 1
    fi
    local unknown=0
    for pkg in "${missing[@]}"; do
        apt-cache policy "$pkg" 2>/dev/null | grep -q 'Candidate: [^(]' || unknown=1
    done
    if [ "$unknown" -eq 1 ]; then
        apt-get update -q || return 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

groundworks_build() {
    local dir="$1" type="$2"
    shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" || return 1
    fi
    cmake --build "$dir" || return 1
}

# How many tests ctest runs at once: one a core, but at most four (GROUNDWORKS_TEST_JOBS, a whole
# number from 1, says otherwise). Most tests start the game, many under Xvfb with a software
# OpenGL that spreads over the cores itself, and the sanitizers' build takes several times the
# time and memory of each: a test a core on a big shared machine starves them into timeouts.
groundworks_test_jobs() {
    local cap=4 cores
    if [[ "${GROUNDWORKS_TEST_JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
        echo "$GROUNDWORKS_TEST_JOBS"
        return
    fi
    cores=$(nproc 2>/dev/null || echo 1)
    [[ "$cores" =~ ^[1-9][0-9]*$ ]] || cores=1
    echo $((cores < cap ? cores : cap))
}

# The same build, quiet unless it fails (the game's own output stays the only output).
groundworks_build_quietly() {
    local dir="$1" log
    [ -f "$dir/build.ninja" ] || echo "Building Groundworks; the first build takes a few minutes..." >&2
    mkdir -p "$dir"
    log="$dir/last-build.log"
    if ! groundworks_build "$@" > "$log" 2>&1; then
        cat "$log" >&2
        return 1
    fi
}
