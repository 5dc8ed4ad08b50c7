# shellcheck shell=bash
# Minimal Debian roots of a given release (bookworm, trixie), and the Debian
# archive this machine installs from. The bare root of each release is
# debootstrapped once into $VELQUIST_FRESH_ROOTS (default
# /var/tmp/velquist-roots); a test gets a fresh copy of it. Needs root and
# the right to mount: on a machine, in a container started with it, or in a
# chroot. Sourced by the tests in tests/paket/ and by static_qt.sh (the
# archive's address).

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
