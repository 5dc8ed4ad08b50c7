#!/usr/bin/env bash
# The mounts of Debian roots (scripts/lib/debian_root.sh), where a mistake
# reaches the machine. A kept root entered from inside a chroot, as people
# build: / there is a plain folder, from which no mount namespace can be
# made private the usual way. A chroot and a root inside it are put together
# from this machine's /usr (no debootstrap) on a file system of their own,
# which is private in one case and shared with the machine outside in the
# other (as systemd makes /). In the first the run must get its mounts and
# folders; in both none of its mounts may stay outside, and in the second it
# must say why it cannot run. Then a fresh root mounted and removed where
# the machine's /dev/pts and /dev/shm are shared: they must stay mounted.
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
if ! debian_root_private "$work" 2>/dev/null; then
    echo "skipped: this machine is itself a chroot on a file system shared with the one outside"
    exit "$skip_status"
fi
fs=$work/fs
mkdir -p "$fs"
mount -t tmpfs tmpfs "$fs"

# DIR: a system made of this machine's /usr, bound read-only.
system_in() {
    mkdir -p "$1"/{usr,proc,dev,sys,etc,tmp,data}
    mount --bind -o ro /usr "$1/usr"
    local link
    for link in bin sbin lib lib64; do
        [ ! -L "/$link" ] || ln -s "$(readlink "/$link")" "$1/$link"
    done
}
chroot=$fs/chroot
system_in "$chroot"
mount -t proc proc "$chroot/proc"
mount --rbind /dev "$chroot/dev"
cp /etc/resolv.conf "$chroot/etc/" 2>/dev/null || true
cp -r "$here/../../scripts/lib" "$chroot/lib-velquist"
echo "folder of the chroot" >"$chroot/data/file"
kept=$chroot/root
system_in "$kept"

# What is mounted below the kept root, seen from outside.
mounted_in_root() {
    awk -v below="$kept/" 'index($5, below) == 1 { print substr($5, length(below) + 1) }' /proc/self/mountinfo |
        sort | tr '\n' ' '
}
# The run as scripts/web makes it, from inside the chroot.
run_in_chroot() {
    # shellcheck disable=SC2016  # expanded inside
    chroot "$chroot" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c '
        . /lib-velquist/debian_root.sh
        debian_root_enter /root 0:0 /data -- /bin/sh -c \
            "cat /data/file && test -c /dev/null && test -r /proc/self/stat && test -d /sys/kernel"'
}

status=0
mount --make-private "$fs"
output=$(run_in_chroot 2>&1) || true
check_equal "on a private file system: the run sees its folder, /dev, /proc and /sys" \
    "$output" "folder of the chroot" || status=1
check_equal "  and leaves no mount outside" "$(mounted_in_root)" "usr " || status=1

mount --make-shared "$fs"
code=0
output=$(run_in_chroot 2>&1) || code=$?
check "on a shared file system: the run refuses (status $code)" [ "$code" -ne 0 ] || status=1
check "  and says why" grep -q "chroot.*mount point before entering it" <<<"$output" || status=1
check_equal "  and leaves no mount outside" "$(mounted_in_root)" "usr " || status=1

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
