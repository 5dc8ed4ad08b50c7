#!/usr/bin/env bash
# Run by frisches_system.sh inside a fresh Debian root, from /checks,
# where it put the package, these tests and the libraries they source:
# `apt-get install ./velquist_*.deb` with nothing but Debian's archive, the
# program, launcher entry, icon and metainfo where menus and software centres
# look, the program's hardening, the end-to-end tests against the installed
# /usr/bin/velquist (a real X session, and a headless Weston), and
# `apt-get purge velquist` leaving none of the package's files behind.
set -euo pipefail
cd /checks
. scripts/lib/packages.sh
. tests/checks.sh
# shellcheck disable=SC2317  # called through check
not_installed() { ! is_installed "$1"; }

apt-get update -qq
if apt-get install -y ./velquist_*.deb >installation.log 2>&1; then
    echo "ok: apt-get install ./$(ls velquist_*.deb) with only Debian's archive" \
        "($(grep -c "^Setting up" installation.log) packages set up)"
else
    tail -n 30 installation.log
    echo "FAILED: apt-get install ./velquist_*.deb"
    exit 1
fi
dpkg -L velquist | while read -r f; do [ -d "$f" ] || echo "$f"; done >files
echo "the package holds $(wc -l <files) files"
id=de.velquist.Velquist
status=0
check "/usr/bin/velquist" test -x /usr/bin/velquist || status=1
check "the launcher entry for the menu" test -s /usr/share/applications/$id.desktop || status=1
check "the icon in the hicolor theme" test -s /usr/share/icons/hicolor/256x256/apps/$id.png || status=1
check "the scalable icon" test -s /usr/share/icons/hicolor/scalable/apps/$id.svg || status=1
check "the metainfo for software centres" test -s /usr/share/metainfo/$id.metainfo.xml || status=1
check "Qt's Wayland plugin, recommended, came along" is_installed qt6-wayland || status=1
install_missing devscripts >/dev/null
check "/usr/bin/velquist is hardened as a Debian package (hardening-check)" \
    tests/haertung_pruefen.sh /usr/bin/velquist || status=1

echo "installing the end-to-end tests' own tools"
install_missing xvfb xauth xdotool dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 \
    xclip gnumeric weston >/dev/null
check "the end-to-end test in a real X session, against /usr/bin/velquist" \
    tests/e2e/ende_zu_ende.sh /usr/bin/velquist /checks/schliessen || status=1
check "the end-to-end test on Weston, against /usr/bin/velquist" \
    tests/e2e/wayland.sh /usr/bin/velquist /usr/share/applications/de.velquist.Velquist.desktop ||
        status=1

check "apt-get purge velquist" bash -c "apt-get purge -y -qq velquist >/dev/null 2>&1" || status=1
left=$(while read -r f; do [ -e "$f" ] && echo "$f"; done <files || true)
check "none of the package's files is left${left:+: $left}" test -z "$left" || status=1
check "velquist is no longer installed" not_installed velquist || status=1
exit "$status"
