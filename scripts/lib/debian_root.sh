# shellcheck shell=bash
# Fresh minimal Debian roots of a given release (bookworm, trixie), and the
# Debian archive this machine installs from. The bare root of each release is
# debootstrapped once into $VELQUIST_FRESH_ROOTS (default
# /var/tmp/velquist-roots) and copied for every use. Needs root. Sourced by
# the tests in tests/paket/ and by static_qt.sh (the archive's address).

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
# toolchain). It is made anew when the release or the packages change, and
# locked like the bare roots: one caller makes it, another waits for it.
debian_root_kept() {
    local root=$1 suite=$2
    shift 2
    local wanted
    wanted="$suite $*"
    mkdir -p "$root"
    (
        flock 8
        if [ "$(cat "$root/.complete" 2>/dev/null)" != "$wanted" ]; then
            debian_root_unmount "$root"
            if grep -qF " $root/" /proc/mounts; then
                echo "$root still has something mounted inside; not remaking it" >&2
                exit 1
            fi
            echo "Making a Debian $suite root with $* in $root (once per machine)" >&2
            rm -rf --one-file-system "$root"
            mkdir -p "$root"
            cp -a "$(debian_root_base "$suite")/." "$root/"
            cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
            mount -t proc proc "$root/proc"
            local status=0
            in_debian_root "$root" apt-get update -qq >&2 &&
                in_debian_root "$root" apt-get install -y -qq --no-install-recommends "$@" >/dev/null ||
                status=$?
            umount -l "$root/proc"
            [ "$status" -eq 0 ] || exit "$status"
            echo "$wanted" >"$root/.complete"
        fi
    ) 8>"$root.lock"
}

# debian_root_run ROOT [--user UID:GID] FOLDER... -- COMMAND...: runs the
# command inside the root, as root or as that user, with the machine's
# /proc, /dev and /sys, and each folder bound at its own path, so that paths
# read the same inside and out. Unmounts them afterwards; returns the
# command's status.
debian_root_run() {
    local root=$1 user=0:0 folders=() folder status=0
    shift
    if [ "$1" = --user ]; then
        user=$2
        shift 2
    fi
    while [ "$1" != -- ]; do
        folders+=("$1")
        shift
    done
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sys "$root/sys"
    for folder in "${folders[@]}"; do
        mkdir -p "$root$folder"
        mount --bind "$folder" "$root$folder"
    done
    chroot --userspec="$user" "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@" || status=$?
    debian_root_unmount "$root"
    return "$status"
}

# debian_root_unmount ROOT: unmounts whatever is mounted inside the root,
# the deepest first.
debian_root_unmount() {
    local mount
    awk -v root="$1/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r | while read -r mount; do
        umount -l "$mount" 2>/dev/null || true
    done
}
