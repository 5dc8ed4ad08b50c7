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
. "$here/../../scripts/lib/debian_root.sh"
. "$here/../../scripts/lib/tree.sh"
[ $# -eq 2 ] || { echo "usage: $0 SUITE OUT_DIR" >&2; exit 2; }
suite=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
debian_root_new "$suite"
for source in source another/folder/elsewhere/source; do
    copy_tree "$here/../.." "$root/$source"
done

start=$SECONDS
in_debian_root "$root" /bin/bash -euo pipefail -c '
apt-get update -qq
cd /source
scripts/package /out
' >"$out/build.log" 2>&1 || { tail -n 60 "$out/build.log"; echo "FAILED: the clean build in $suite" >&2; exit 1; }
grep -E 'tests passed|tests failed|^lintian|^[EWIP]: ' "$out/build.log" || true
echo "ok: built in a fresh $suite root from its Build-Depends alone ($((SECONDS - start)) s)"

start=$SECONDS
in_debian_root "$root" DEB_BUILD_OPTIONS=nocheck /bin/bash -euo pipefail -c '
cd /another/folder/elsewhere/source
scripts/package /out-second
' >"$out/second-build.log" 2>&1 ||
    { tail -n 60 "$out/second-build.log"; echo "FAILED: the second build in $suite" >&2; exit 1; }
first=$(ls "$root"/out/velquist_*.deb)
second=$(ls "$root"/out-second/velquist_*.deb)
sha256sum "$first" "$second" | sed "s|$root||"
status=0
if cmp -s "$first" "$second"; then
    echo "ok: built again elsewhere, later, without the tests: the same .deb ($((SECONDS - start)) s)"
else
    echo "FAILED: the second build's .deb differs:"
    in_debian_root "$root" /bin/bash -c 'apt-get install -y -qq --no-install-recommends diffoscope-minimal >/dev/null &&
        diffoscope --text - /out/velquist_*.deb /out-second/velquist_*.deb' | head -n 200 || true
    status=1
fi
cp "$root"/out/velquist* "$out/"
exit "$status"
