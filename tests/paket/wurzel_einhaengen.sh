#!/usr/bin/env bash
# The mounts of Debian roots (scripts/lib/debian_root.sh), where a mistake
# reaches the machine: a fresh root mounted and removed where the machine's
# /dev/pts and /dev/shm are shared (as systemd makes them): they must stay
# mounted.
#   wurzel_einhaengen.sh        (as root)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/../../scripts/lib/debian_root.sh"

if [ "${1:-}" != --inside ]; then
    if ! lacking=$(debian_root_rights 2>&1); then
        echo "skipped: $lacking"
        exit "$skip_status"
    fi
    work=$(mktemp -d /var/tmp/velquist-chroot.XXXXXX)
    # Nothing of the machine is mounted there once the namespace has gone.
    trap 'debian_root_remove "$work"' EXIT
    status=0
    unshare --mount --propagation unchanged -- "$0" --inside "$work" || status=$?
    exit "$status"
fi

# In a mount namespace of its own, which plays the machine outside.
work=$2
if ! mount --make-rprivate / 2>/dev/null; then
    echo "skipped: / here is no mount point (a chroot), so this test cannot keep its mounts to itself"
    exit "$skip_status"
fi
fs=$work/fs
mkdir -p "$fs"
mount -t tmpfs tmpfs "$fs"
status=0

# A fresh root's /dev is the machine's bound with its own mounts, and
# unmounting those copies must not reach the originals where /dev is shared.
# (This namespace's /dev, shared as on a machine with systemd.)
devices=()
if mountpoint -q /dev; then
    mount --make-rshared /dev
    for mount in /dev/pts /dev/shm; do
        ! mountpoint -q "$mount" || devices+=("$mount")
    done
fi
fresh=$fs/fresh
mkdir -p "$fresh"/{proc,dev,sys,etc}
debian_root_mount "$fresh"
check "a fresh root's /dev holds the machine's ${devices[*]}" \
    [ "$(findmnt -n -o TARGET --submounts --mountpoint "$fresh/dev" | wc -l)" -gt "${#devices[@]}" ] || status=1
debian_root_remove "$fresh"
check "  removed, it is gone" [ ! -e "$fresh" ] || status=1
for mount in "${devices[@]}"; do
    check "  and the machine's $mount is still mounted" mountpoint -q "$mount" || status=1
done
exit "$status"
