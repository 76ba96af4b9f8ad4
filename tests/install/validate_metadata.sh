#!/usr/bin/env bash
# Installs the build into a fresh prefix and has the desktop's own validators read what a software
# centre and a launcher would: the desktop entry (desktop-file-validate) and the AppStream metadata
# with the tree around it, whose desktop entry it names (appstreamcli validate-tree). Either
# validator may be missing (Debian's desktop-file-utils and appstream; ./test installs both):
# the one present runs, and with neither the test is skipped (exit 77).
set -u
build="$1"
have_desktop=$(command -v desktop-file-validate)
have_appstream=$(command -v appstreamcli)
if [ -z "$have_desktop" ] && [ -z "$have_appstream" ]; then
    echo "skipped: neither desktop-file-validate nor appstreamcli is installed"
    exit 77
fi
source "$(dirname "$0")/fresh_install.sh"
# A prefix with characters the desktop entry's Exec line must quote and escape.
fresh_install "$build" 'a b$c%d"e'

desktop="$prefix/share/applications/io.groundworks.Groundworks.desktop"
if [ -n "$have_desktop" ]; then
    # It prints hints too; any line at all is a finding.
    report=$(desktop-file-validate "$desktop" 2>&1)
    [ $? -eq 0 ] && [ -z "$report" ] || fail "desktop-file-validate: $report"
else
    echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if [ -n "$have_appstream" ]; then
    # Errors, warnings and infos fail; pedantic hints (a capital in the reverse-domain id, no release
    # history yet) do not.
    appstreamcli validate-tree --no-net --strict --explain "$prefix" || fail "appstreamcli validate-tree"
else
    echo "appstreamcli is not installed: the AppStream metadata is not validated"
fi
echo "desktop entry and metadata valid"
