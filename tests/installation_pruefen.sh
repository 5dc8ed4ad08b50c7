#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop finds
# there: the program in bin/, a valid launcher entry, valid AppStream metainfo
# that names that entry, and the icon in the hicolor theme.
#   installation_pruefen.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
braucht desktop-file-validate:desktop-file-utils appstreamcli:appstream
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=de.velquist.Velquist
pruefen "bin/velquist is installed" test -x "$prefix/bin/velquist"
pruefen "the launcher entry is valid" desktop-file-validate "$prefix/share/applications/$id.desktop"
pruefen "the metainfo is valid" appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
pruefen "the metainfo launches the entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml"
pruefen "the metainfo's newest release is version $version" \
    test "$(grep -o -m1 '<release version="[^"]*"' "$prefix/share/metainfo/$id.metainfo.xml")" = "<release version=\"$version\""
pruefen "the manual page is installed" test -s "$prefix/share/man/man1/velquist.1"
pruefen "the Debian package is of version $version" \
    grep -q "^velquist ($version-[0-9]*)" "$(dirname "$0")/../debian/changelog"
pruefen "the entry starts velquist" \
    grep -qx -e "Exec=velquist" "$prefix/share/applications/$id.desktop"
pruefen "the entry names the icon" grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
pruefen "the scalable icon is installed" test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 48 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    # A PNG's width and height sit at bytes 16 to 23 of its header.
    pruefen "the ${size}px icon is installed at its size" \
        test "$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")"
done
exit $fehler
