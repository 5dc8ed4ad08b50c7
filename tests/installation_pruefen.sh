#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds
# there: the program in bin/, a valid launcher entry, valid AppStream metainfo
# that names that entry, and the icon in the hicolor theme.
#   installation_pruefen.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/checks.sh"
skip_unless_commands desktop-file-validate:desktop-file-utils appstreamcli:appstream
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=de.velquist.Velquist
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
status=0
check "bin/velquist is installed" test -x "$prefix/bin/velquist" || status=1
check "the launcher entry is valid" desktop-file-validate "$entry" || status=1
check "the metainfo is valid" appstreamcli validate --no-net "$metainfo" || status=1
check "the metainfo launches the entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || status=1
check_equal "the metainfo's newest release" \
    "$(grep -o -m1 '<release version="[^"]*"' "$metainfo")" "<release version=\"$version\"" || status=1
check "the manual page is installed" test -s "$prefix/share/man/man1/velquist.1" || status=1
check "the Debian package is of version $version" \
    grep -q "^velquist ($version-[0-9]*)" "$(dirname "$0")/../debian/changelog" || status=1
check "the entry starts velquist" grep -qx -e "Exec=velquist" "$entry" || status=1
check "the entry names the icon" grep -qx "Icon=$id" "$entry" || status=1
check "the scalable icon is installed" test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || status=1
for size in 48 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    # A PNG's width and height sit at bytes 16 to 23 of its header.
    check_equal "the ${size}px icon's size" "$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')" \
        "$(printf '%08x%08x' "$size" "$size")" || status=1
done
exit "$status"
