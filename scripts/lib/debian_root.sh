# shellcheck shell=bash
# Minimal Debian roots of a given release (bookworm, trixie), and the Debian
# archive this machine installs from. The bare root of each release is
# debootstrapped once into $VELQUIST_FRESH_ROOTS (default
# /var/tmp/velquist-roots); a test gets a fresh copy of it, a build a root
# of its own kept with its packages (scripts/web's Debian 13 toolchain).
# Needs root. Sourced by the tests in tests/paket/, by scripts/web, and by
# static_qt.sh (the archive's address).

. "${BASH_SOURCE[0]%/*}/packages.sh"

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

# debian_root_new SUITE: a fresh copy of the bare root of that release in a
# new folder under /var/tmp, with /proc, /dev and /sys mounted; prints its
# path. The caller removes it with debian_root_remove (in its EXIT trap).
debian_root_new() {
    local base root
    base=$(debian_root_base "$1")
    root=$(mktemp -d /var/tmp/velquist-root.XXXXXX)
    cp -a "$base/." "$root/"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sys "$root/sys"
    echo "$root"
}

# debian_root_remove ROOT: unmounts what debian_root_new mounted and removes
# the root; does nothing for an empty ROOT.
debian_root_remove() {
    [ -n "${1:-}" ] || return 0
    local mount
    for mount in dev proc sys; do umount -l "$1/$mount" 2>/dev/null || true; done
    # Removed only once nothing of the machine is mounted inside any more.
    grep -qF " $1/" /proc/mounts || rm -rf "$1"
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
    mkdir -p "$root"
    (
        flock 8
        if [ "$(cat "$root/.complete" 2>/dev/null)" != "$wanted" ]; then
            echo "Making a Debian $suite root with $* in $root (once per machine)" >&2
            rm -rf --one-file-system "$root"
            mkdir -p "$root"
            cp -a "$(debian_root_base "$suite")/." "$root/"
            cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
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
    (
        flock -s 8
        debian_root_enter "$root" "$user" "$@"
    ) 8>"$root.lock"
}

# debian_root_enter ROOT UID:GID FOLDER... -- COMMAND...: debian_root_run
# without the lock.
debian_root_enter() {
    # shellcheck disable=SC2016  # the inner script expands its own arguments
    unshare --mount --propagation private -- /bin/sh -euc '
        root=$1 user=$2
        shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t sysfs sys "$root/sys"
        while [ "$1" != -- ]; do
            mkdir -p "$root$1"
            mount --bind "$1" "$root$1"
            shift
        done
        shift
        exec chroot --userspec="$user" "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
            LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
    ' sh "$@"
}
