# shellcheck shell=bash
# Minimal Debian roots of a given release (bookworm, trixie), and the Debian
# archive this machine installs from. The bare root of each release is
# debootstrapped once into $VELQUIST_FRESH_ROOTS (default
# /var/tmp/velquist-roots); a test gets a fresh copy of it, a build a root
# of its own kept with its packages (scripts/web's Debian 13 toolchain).
# Needs root and the right to mount: on a machine, in a container started
# with it, or in a chroot. Sourced by the tests in tests/paket/, by
# scripts/web, and by static_qt.sh (the archive's address).

. "${BASH_SOURCE[0]%/*}/packages.sh"
# This file, for the shell that makes a run's mounts (debian_root_enter).
debian_root_library=$(cd "${BASH_SOURCE[0]%/*}" && pwd)/debian_root.sh

# debian_mirror: prints the Debian archive this machine installs from,
# whichever form its apt sources take (deb822 .sources files, or the
# one-line sources.list), and Debian's own address where it names none.
debian_mirror() {
    local file mirror=
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        mirror=$(awk '/^URIs:/ { print $2; exit }' "$file")
        [ -z "$mirror" ] || break
    done
    if [ -z "$mirror" ]; then
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            # deb [options] URI suite components
            mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[|\]$|=/) { print $i; exit } }' "$file")
            [ -z "$mirror" ] || break
        done
    fi
    echo "${mirror:-http://deb.debian.org/debian}"
}

# debian_root_base SUITE: prints the folder of the bare root of that
# release, debootstrapping it first if it is not there yet. One caller
# makes it; another one at the same time waits for it.
debian_root_base() {
    local base=${VELQUIST_FRESH_ROOTS:-/var/tmp/velquist-roots}/$1
    mkdir -p "$base"
    (
        flock 8
        if [ ! -f "$base/.complete" ]; then
            install_missing debootstrap >/dev/null
            echo "Making a minimal Debian $1 root in $base (once per machine)" >&2
            find "$base" -mindepth 1 -delete
            debootstrap --variant=minbase "$1" "$base" "$(debian_mirror)" >/dev/null
            touch "$base/.complete"
        fi
    ) 8>"$base.lock"
    echo "$base"
}

# debian_root_rights: fails, saying what is missing, unless this shell may
# make Debian roots: root, with the right to mount (CAP_SYS_ADMIN), which a
# container has only when started with it (docker run --privileged).
debian_root_rights() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "a Debian root needs root (debootstrap, mount, chroot)" >&2
        return 1
    fi
    if ! unshare --mount --propagation unchanged true 2>/dev/null; then
        echo "a Debian root needs the right to mount (CAP_SYS_ADMIN), which this machine denies;" \
            "in a container, start it with --privileged" >&2
        return 1
    fi
}

# debian_root_mount ROOT: what a program in the root needs of the machine:
# its /proc, /dev and /sys mounted there, and its name servers.
debian_root_mount() {
    # Written only if it changed, never through a link the root may hold.
    cmp -s /etc/resolv.conf "$1/etc/resolv.conf" ||
        cp --remove-destination /etc/resolv.conf "$1/etc/resolv.conf" 2>/dev/null || true
    mount -t proc proc "$1/proc"
    mount --rbind /dev "$1/dev"
    # Where the machine's /dev is shared (systemd), the copy is its peer,
    # and unmounting the copy's pts and shm later would unmount the
    # machine's own: the copy only receives.
    mount --make-rslave "$1/dev"
    mount -t sysfs sys "$1/sys"
}

# debian_root_unmount ROOT: unmounts whatever is mounted below the root,
# the deepest first.
debian_root_unmount() {
    local mount
    awk -v below="$1/" 'index($5, below) == 1 { print $5 }' /proc/self/mountinfo | sort -r |
        while read -r mount; do umount -l "$mount" 2>/dev/null || true; done
}

# debian_root_new SUITE: a fresh copy of the bare root of that release in a
# new folder under /var/tmp, mounted for use (debian_root_mount), for the
# script that calls it: sets `root` to its path and removes it when the
# script exits (its EXIT trap; the script sets none of its own).
debian_root_new() {
    debian_root_rights || exit 2
    local base
    base=$(debian_root_base "$1")
    root=$(mktemp -d /var/tmp/velquist-root.XXXXXX)
    trap 'debian_root_remove "$root"' EXIT
    cp -a "$base/." "$root/"
    debian_root_mount "$root"
}

# debian_root_remove ROOT: unmounts what is mounted in the root and removes
# it; does nothing for an empty ROOT.
debian_root_remove() {
    [ -n "${1:-}" ] || return 0
    debian_root_unmount "$1"
    # Removed only once nothing of the machine is mounted inside any more.
    grep -qF " $1/" /proc/self/mountinfo || rm -rf "$1"
}

# in_debian_root ROOT COMMAND...: runs the command as root inside the root,
# in a clean environment of its own (VARIABLE=VALUE words first add to it).
in_debian_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# debian_root_kept FOLDER SUITE PACKAGE...: makes sure FOLDER holds a root of
# that release with the packages installed, kept for later runs (a build's
# toolchain). It is made anew when the release or the packages change,
# under the same lock as its users take (debian_root_run): one caller makes
# it while the others wait.
debian_root_kept() {
    local root=$1 suite=$2
    shift 2
    local wanted="$suite $*"
    debian_root_rights || return
    mkdir -p "$root"
    (
        flock 8
        if [ "$(cat "$root/.complete" 2>/dev/null)" != "$wanted" ]; then
            echo "Making a Debian $suite root with $* in $root (once per machine)" >&2
            rm -rf --one-file-system "$root"
            mkdir -p "$root"
            cp -a "$(debian_root_base "$suite")/." "$root/"
            local log=$root.log
            if ! debian_root_enter "$root" 0:0 -- apt-get update >"$log" 2>&1 ||
                ! debian_root_enter "$root" 0:0 -- apt-get install -y --no-install-recommends "$@" >>"$log" 2>&1; then
                tail -n 30 "$log" >&2
                echo "the packages could not be installed in $root; the log: $log" >&2
                exit 1
            fi
            rm -f "$log"
            echo "$wanted" >"$root/.complete"
        fi
    ) 8>"$root.lock"
}

# debian_root_run ROOT [--user UID:GID] FOLDER... -- COMMAND...: runs the
# command inside a root made by debian_root_kept, as root or as that user,
# with the machine's /proc, /dev and /sys, and each folder bound at its own
# path, so that paths read the same inside and out. The mounts belong to
# this run alone (a mount namespace of its own) and go with it, however it
# ends; runs at the same time keep out of each other's way, and the root is
# not made anew while one runs. Returns the command's status.
debian_root_run() {
    local root=$1 user=0:0
    shift
    if [ "$1" = --user ]; then
        user=$2
        shift 2
    fi
    debian_root_rights || return
    (
        flock -s 8
        debian_root_enter "$root" "$user" "$@"
    ) 8>"$root.lock"
}

# debian_root_enter ROOT UID:GID FOLDER... -- COMMAND...: debian_root_run
# without the lock. The mounts are made in a new mount namespace by this
# library's debian_root_inside.
debian_root_enter() {
    # shellcheck disable=SC2016  # the inner shell expands its own arguments
    unshare --mount --propagation unchanged -- "$BASH" -euo pipefail -c '. "$0"; debian_root_inside "$@"' \
        "$debian_root_library" "$@"
}

# debian_root_inside ROOT UID:GID FOLDER... -- COMMAND...: in a mount
# namespace of its own, mounts the root for use, binds the folders and
# runs the command in it.
debian_root_inside() {
    local root=$1 user=$2
    shift 2
    debian_root_private "$root"
    debian_root_mount "$root"
    while [ "$1" != -- ]; do
        mkdir -p "$root$1"
        mount --bind "$1" "$root$1"
        shift
    done
    shift
    exec chroot --userspec="$user" "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# debian_root_private ROOT: makes sure that what this mount namespace mounts
# in the root stays in it. A new namespace starts with copies of the
# machine's mounts, and a copy of a shared mount (systemd makes / shared)
# passes every mount made below it on to the machine's. Where / is a mount
# point (a machine, a container), making every mount private is one call.
# In a chroot / is a plain folder, which cannot be made private (EINVAL:
# what unshare --propagation private reports there), and the mount that
# holds it lies outside, out of reach. There the root is bound onto itself,
# a mount of its own that can be made private. If that bind came out
# shared, the chroot's file system passes mounts on to the machine outside:
# the bind reached it too, is taken back (unmounting it reaches there as
# well; it holds no mounts, so nothing else goes with it) and the run stops.
# Else it is bound again with whatever is mounted below the root.
debian_root_private() {
    local root=$1
    mount --make-rprivate / 2>/dev/null && return 0
    if ! mountpoint -q "$root"; then
        mount --bind "$root" "$root"
        if [[ $(findmnt -n -o PROPAGATION --mountpoint "$root") == *shared* ]]; then
            umount "$root"
            echo "/ here is a plain folder (a chroot) on a file system that passes mounts on to the" \
                "machine outside, where a Debian root's mounts would stay; make the chroot's folder" \
                "a mount point before entering it (mount --bind DIR DIR), or run in a container" >&2
            return 1
        fi
        umount "$root"
        mount --rbind "$root" "$root"
    fi
    mount --make-rprivate "$root"
}
