#!/usr/bin/env bash
# The Debian package as a player meets it, in a fresh minimal Debian root
# (debootstrap) of the given release, Debian 12 unless told: what
# im_frischen_system.sh checks there, with nothing but Debian's archive.
#   frisches_system.sh DEB SCHLIESSEN [SUITE]   (as root; SCHLIESSEN: the e2e helper
#                                              from a build; SUITE: bookworm, trixie)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/debian_root.sh"
deb=$(realpath "$1")
close_helper=$(realpath "$2")
suite=${3:-bookworm}
version=$(dpkg-deb -f "$deb" Version)
debian_root_new "$suite"
# The checks, the end-to-end tests and the hardening check, with the
# libraries they source, where they find them.
mkdir -p "$root/checks/tests/paket" "$root/checks/scripts"
cp "$deb" "$root/checks/"
cp -r "$here/../e2e" "$root/checks/tests/e2e"
cp "$here/../checks.sh" "$here/../haertung_pruefen.sh" "$root/checks/tests/"
cp "$here/im_frischen_system.sh" "$root/checks/tests/paket/"
cp -r "$here/../../scripts/lib" "$root/checks/scripts/lib"
cp "$close_helper" "$root/checks/schliessen"
in_debian_root "$root" VELQUIST_PROJECT_VERSION="${version%-*}" /checks/tests/paket/im_frischen_system.sh
