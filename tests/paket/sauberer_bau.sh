#!/usr/bin/env bash
# The Debian package built as Debian's own builders would: in a fresh minimal
# root of the given release, with nothing installed but what debian/control's
# Build-Depends bring (through scripts/package, which also runs lintian of
# that release on it). The tree goes in as a release tarball would, without
# git. Then, for reproducibility, a second build of the same tree in another
# folder, a while later and without the tests: its .deb must be byte for byte
# the first one (diffoscope shows where it is not).
#   sauberer_bau.sh SUITE OUT_DIR        (as root; SUITE: bookworm, trixie)
# Leaves the first build's .deb, .changes and .buildinfo in OUT_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
[ $# -eq 2 ] || { echo "usage: $0 SUITE OUT_DIR" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot)" >&2; exit 2; }
suite=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)

trap wurzel_entfernen EXIT
wurzel_anlegen "$suite"
for quelle in quelle zweite/ganz/andere/quelle; do
    baum_kopieren "$here/../.." "$wurzel/$quelle"
done

start=$SECONDS
in_wurzel /bin/bash -euo pipefail -c '
apt-get update -qq
cd /quelle
scripts/package /ausgabe
' >"$out/bau.log" 2>&1 || { tail -n 60 "$out/bau.log"; echo "FAILED: the clean build in $suite" >&2; exit 1; }
grep -E 'tests passed|tests failed|^lintian|^[EWIP]: ' "$out/bau.log" || true
echo "ok: built in a fresh $suite root from its Build-Depends alone ($((SECONDS - start)) s)"

start=$SECONDS
in_wurzel DEB_BUILD_OPTIONS=nocheck /bin/bash -euo pipefail -c '
cd /zweite/ganz/andere/quelle
scripts/package /ausgabe-zwei
' >"$out/zweiter-bau.log" 2>&1 ||
    { tail -n 60 "$out/zweiter-bau.log"; echo "FAILED: the second build in $suite" >&2; exit 1; }
erste=$(ls "$wurzel"/ausgabe/velquist_*.deb)
zweite=$(ls "$wurzel"/ausgabe-zwei/velquist_*.deb)
sha256sum "$erste" "$zweite" | sed "s|$wurzel||"
fehler=0
if cmp -s "$erste" "$zweite"; then
    echo "ok: built again elsewhere, later, without the tests: the same .deb ($((SECONDS - start)) s)"
else
    echo "FAILED: the second build's .deb differs:"
    in_wurzel /bin/bash -c 'apt-get install -y -qq --no-install-recommends diffoscope-minimal >/dev/null &&
        diffoscope --text - /ausgabe/velquist_*.deb /ausgabe-zwei/velquist_*.deb' | head -n 200 || true
    fehler=1
fi
cp "$wurzel"/ausgabe/velquist* "$out/"
exit $fehler
