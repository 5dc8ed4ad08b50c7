#!/usr/bin/env bash
# The README's test command as a new user meets it: scripts/test in a fresh
# minimal Debian root of the given release, with nothing installed but what
# it installs itself. The tree goes in as the files git knows, as they are
# now.
#   frisch_testen.sh SUITE        (as root; SUITE: bookworm, trixie)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/debian_root.sh"
. "$here/../../scripts/lib/tree.sh"
[ $# -eq 1 ] || { echo "usage: $0 SUITE" >&2; exit 2; }
debian_root_new "$1"
copy_tree "$here/../.." "$root/velquist"

log=$(mktemp)
start=$SECONDS
status=0
in_debian_root "$root" /velquist/scripts/test >"$log" 2>&1 || status=$?
grep -E 'tests passed|tests failed|^skipped: |\(Failed\)|\(Timeout\)' "$log" || true
if [ "$status" -eq 0 ]; then
    echo "ok: scripts/test in a fresh $1 root ($((SECONDS - start)) s)"
else
    tail -n 80 "$log"
    echo "FAILED: scripts/test in a fresh $1 root (status $status)"
fi
rm -f "$log"
exit "$status"
