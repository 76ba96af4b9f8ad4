# Sourced by the install checks: `fail` ends the check with one line, and `fresh_install BUILD`
# installs BUILD into a new temporary folder (removed when the check ends), leaving its path in
# $top; the tree goes to $top itself, or to $top/SUBFOLDER when one is given.
fail() { echo "FAIL: $*" >&2; exit 1; }
fresh_install() {
    top="$(mktemp -d)"
    trap 'rm -rf "$top"' EXIT
    prefix="$top${2:+/$2}"
    cmake --install "$1" --prefix "$prefix" > /dev/null || fail "cmake --install $1 --prefix $prefix"
}
