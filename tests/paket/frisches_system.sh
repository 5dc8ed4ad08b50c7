#!/usr/bin/env bash
# The Debian package as a player meets it, in a fresh minimal Debian root
# (debootstrap) of the given release, Debian 12 unless told:
# `apt-get install ./velquist_*.deb` with nothing but Debian's archive, the
# program, launcher entry, icon and metainfo where menus and software centres
# look, the program's hardening, the end-to-end tests against the installed
# /usr/bin/velquist (a real X session, and a headless Weston), and
# `apt-get purge velquist` leaving none of the package's files behind.
#   frisches_system.sh DEB SCHLIESSEN [SUITE]   (as root; SCHLIESSEN: the e2e helper
#                                              from a build; SUITE: bookworm, trixie)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
deb=$(realpath "$1")
schliessen=$(realpath "$2")
suite=${3:-bookworm}
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot)" >&2; exit 2; }
version=$(dpkg-deb -f "$deb" Version)

trap wurzel_entfernen EXIT
wurzel_anlegen "$suite"
# The end-to-end tests and the hardening check, with the library they
# source, where they find it.
mkdir -p "$wurzel/pruefung/tests" "$wurzel/pruefung/scripts"
cp "$deb" "$wurzel/pruefung/"
cp -r "$here/../e2e" "$wurzel/pruefung/tests/e2e"
cp "$here/../haertung_pruefen.sh" "$wurzel/pruefung/tests/"
cp "$here/../../scripts/lib.sh" "$wurzel/pruefung/scripts/lib.sh"
cp "$schliessen" "$wurzel/pruefung/schliessen"

in_wurzel VELQUIST_PROJEKTVERSION="${version%-*}" /bin/bash -euo pipefail -c '
cd /pruefung
. scripts/lib.sh
nicht_installiert() { ! installiert "$1"; }
apt-get update -qq
if apt-get install -y ./velquist_*.deb >installation.log 2>&1; then
    echo "ok: apt-get install ./$(ls velquist_*.deb) with only Debian'"'"'s archive" \
        "($(grep -c "^Setting up" installation.log) packages set up)"
else
    tail -n 30 installation.log
    echo "FAILED: apt-get install ./velquist_*.deb"
    exit 1
fi
dpkg -L velquist | while read -r f; do [ -d "$f" ] || echo "$f"; done >dateien
echo "the package holds $(wc -l <dateien) files"
id=de.velquist.Velquist
pruefen "/usr/bin/velquist" test -x /usr/bin/velquist
pruefen "the launcher entry for the menu" test -s /usr/share/applications/$id.desktop
pruefen "the icon in the hicolor theme" test -s /usr/share/icons/hicolor/256x256/apps/$id.png
pruefen "the scalable icon" test -s /usr/share/icons/hicolor/scalable/apps/$id.svg
pruefen "the metainfo for software centres" test -s /usr/share/metainfo/$id.metainfo.xml
pruefen "Qt'"'"'s Wayland plugin, recommended, came along" installiert qt6-wayland
install_missing devscripts >/dev/null
pruefen "/usr/bin/velquist is hardened as a Debian package (hardening-check)" \
    tests/haertung_pruefen.sh /usr/bin/velquist

echo "installing the end-to-end tests'"'"' own tools"
install_missing xvfb xauth xdotool dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 \
    xclip gnumeric weston >/dev/null
pruefen "the end-to-end test in a real X session, against /usr/bin/velquist" \
    tests/e2e/ende_zu_ende.sh /usr/bin/velquist /pruefung/schliessen
pruefen "the end-to-end test on Weston, against /usr/bin/velquist" \
    tests/e2e/wayland.sh /usr/bin/velquist

pruefen "apt-get purge velquist" bash -c "apt-get purge -y -qq velquist >/dev/null 2>&1"
uebrig=$(while read -r f; do [ -e "$f" ] && echo "$f"; done <dateien || true)
pruefen "none of the package'"'"'s files is left${uebrig:+: $uebrig}" test -z "$uebrig"
pruefen "velquist is no longer installed" nicht_installiert velquist
exit $fehler
'
