# shellcheck shell=bash
# What the scripts and the test scripts share. Sourced, never run:
#   . "$(dirname "$0")/lib.sh"            (from scripts/)
# It sets no shell options; the scripts that source it run with
# `set -euo pipefail`, and everything here holds under it.

# --- Debian packages -------------------------------------------------------

# install_missing PACKAGE...: installs those of the packages that are not
# installed yet, with sudo when not root, and says which. Does nothing (not
# even apt-get update) when all are there.
install_missing() {
    local missing=() package
    for package in "$@"; do
        installiert "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# installiert PACKAGE: whether the Debian package is installed.
installiert() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# debian_mirror: the Debian archive this machine installs from, whichever
# form its apt sources take (deb822 .sources files, or the one-line
# sources.list), and Debian's own address where it names none.
debian_mirror() {
    local datei mirror=
    for datei in /etc/apt/sources.list.d/*.sources; do
        [ -f "$datei" ] || continue
        mirror=$(awk '/^URIs:/ { print $2; exit }' "$datei")
        [ -z "$mirror" ] || break
    done
    if [ -z "$mirror" ]; then
        for datei in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$datei" ] || continue
            # deb [options] URI suite components
            mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[|\]$|=/) { print $i; exit } }' "$datei")
            [ -z "$mirror" ] || break
        done
    fi
    echo "${mirror:-http://deb.debian.org/debian}"
}

# baum_kopieren SOURCE TARGET: a clean copy of the source tree into the
# folder TARGET (made if need be), without build output: the files git knows,
# as they are now, in a clone; everything but .git, build*, out and obj-* in
# a tree without git (a release tarball).
baum_kopieren() {
    mkdir -p "$2"
    (
        cd "$1"
        if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -
        else
            tar --exclude=./.git --exclude='./build*' --exclude=./out --exclude='./obj-*' -cf - .
        fi
    ) | tar -xf - -C "$2"
}

# as_root COMMAND...: runs the command as root, through sudo unless we are.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- A fresh Debian root -------------------------------------------------------

# wurzel_anlegen SUITE: a fresh minimal Debian root of that release
# (bookworm, trixie) in a new folder under /var/tmp, with /proc, /dev and
# /sys mounted; sets wurzel to its path. The bare root is debootstrapped once
# into $VELQUIST_FRESH_ROOTS/SUITE (default /var/tmp/velquist-roots) and
# copied for every call. Needs root. The caller removes it with
# wurzel_entfernen (in its EXIT trap).
wurzel_anlegen() {
    local suite=$1
    local base=${VELQUIST_FRESH_ROOTS:-/var/tmp/velquist-roots}/$suite
    mkdir -p "$base"
    (
        # One caller makes it; another one at the same time waits for it.
        flock 8
        if [ ! -f "$base/.complete" ]; then
            install_missing debootstrap >/dev/null
            echo "Making a minimal Debian $suite root in $base (once per machine)"
            find "$base" -mindepth 1 -delete
            debootstrap --variant=minbase "$suite" "$base" "$(debian_mirror)" >/dev/null
            touch "$base/.complete"
        fi
    ) 8>"$base.lock"
    wurzel=$(mktemp -d /var/tmp/velquist-wurzel.XXXXXX)
    cp -a "$base/." "$wurzel/"
    cp /etc/resolv.conf "$wurzel/etc/resolv.conf" 2>/dev/null || true
    mount -t proc proc "$wurzel/proc"
    mount --rbind /dev "$wurzel/dev"
    mount -t sysfs sys "$wurzel/sys"
}

wurzel_entfernen() {
    [ -n "${wurzel:-}" ] || return 0
    local m
    for m in dev proc sys; do umount -l "$wurzel/$m" 2>/dev/null || true; done
    # Removed only once nothing of the machine is mounted inside any more.
    grep -qF " $wurzel/" /proc/mounts || rm -rf "$wurzel"
    wurzel=
}

# in_wurzel COMMAND...: runs the command as root inside the root, in a clean
# environment of its own.
in_wurzel() {
    chroot "$wurzel" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# --- The cross builds' cache and Wine ---------------------------------------

# Where what is built once per machine lives (the static cross Qt, Wine
# prefixes): outside the clone, so that every clone and every run reuses it.
velquist_cache=${VELQUIST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velquist}

# --- A static Qt, built once into the cache -------------------------------------

# qt_im_cache FOLDER WHAT CMAKE_ARGUMENT...: makes sure that Debian 12's
# qt6-base, configured with the arguments given, is built and installed in
# FOLDER (in the cache). One run builds it; a second one started meanwhile
# waits for it, then finds it there. WHAT names it in the messages ("for
# Windows"). A script that defines qt_quelle_anpassen SOURCE_FOLDER has it
# change the sources before they are configured. The compiler writes the
# sources' paths relative to a fixed name, so that the build folder ends up
# in nothing built with it.
qt_im_cache() {
    local qt=$1 was=$2
    shift 2
    mkdir -p "$velquist_cache"
    exec 9>"$qt.lock"
    if ! flock -n 9; then
        echo "Another run is building or checking this Qt; waiting for it"
        flock 9
    fi
    if [ ! -f "$qt/.complete" ]; then
        rm -rf "$qt"
        local start=$SECONDS
        qt_bauen "$qt" "$was" "$@" || { exec 9>&-; return 1; }
        echo "Static Qt built in $((SECONDS - start)) s"
    fi
    exec 9>&-
}

qt_bauen() {
    local qt=$1 was=$2
    shift 2
    local work log source
    work=$(mktemp -d "$velquist_cache/qt-build.XXXXXX")
    log=$work/qt.log
    echo "Building static Qt $was into $qt (once per machine, some minutes)"
    qt_quelle "$work" >"$log" 2>&1 || { tail -n 30 "$log" >&2; rm -rf "$work"; return 1; }
    source=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
    [ -n "$source" ] || { echo "no qt6-base source in $work" >&2; rm -rf "$work"; return 1; }
    # A script may leave out parts of Qt's sources (its qt_quelle_anpassen).
    if declare -F qt_quelle_anpassen >/dev/null; then
        qt_quelle_anpassen "$source" >>"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
    fi
    qt_fortschritt "$log" &
    local ticker=$! status=0
    {
        CFLAGS="${CFLAGS:-} -ffile-prefix-map=$work=/qt-build" \
            CXXFLAGS="${CXXFLAGS:-} -ffile-prefix-map=$work=/qt-build" \
            cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev "$@" &&
            cmake --build "$work/build" --parallel "$(nproc)" &&
            cmake --install "$work/build" --prefix "$qt"
    } >>"$log" 2>&1 || status=$?
    kill "$ticker" 2>/dev/null || true
    wait "$ticker" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "the Qt build failed; its log: $log" >&2
        return 1
    fi
    rm -rf "$work"
    touch "$qt/.complete"
}

# qt_baufolder_pruefen BUILD QT: forgets the CMake configuration of the
# build folder BUILD if it was made with a Qt other than QT (CMake keeps the
# first Qt it found, whatever toolchain file it is given later).
qt_baufolder_pruefen() {
    [ -f "$1/CMakeCache.txt" ] || return 0
    grep -qF "Qt6_DIR:PATH=$2/" "$1/CMakeCache.txt" && return 0
    echo "$1 was configured with another Qt; configuring it afresh"
    rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
}

# qt_quelle FOLDER: Debian 12's qt6-base source package, fetched into the
# folder through an apt configuration of its own (a deb-src entry for the
# archive this machine uses), so that the machine's apt sources stay as
# they are.
qt_quelle() {
    local apt=$1/apt
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src $(debian_mirror) bookworm main" >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update &&
        (cd "$1" && apt-get "${options[@]}" source --only-source qt6-base)
}

# qt_fortschritt LOG: while the Qt build runs, a line every 30 seconds with
# how far it is, from ninja's [done/total] in its log.
qt_fortschritt() {
    local stand
    while sleep 30; do
        stand=$(tail -c 4000 "$1" 2>/dev/null | grep -o '\[[0-9]*/[0-9]*\]' | tail -n 1 | tr -d '[]' || true)
        if [ -n "$stand" ]; then
            echo "  Qt: step ${stand%/*} of ${stand#*/} ($((100 * ${stand%/*} / ${stand#*/})) %); log: $1"
        else
            echo "  Qt: configuring; log: $1"
        fi
    done
}

# wine_settings [PREFIX_NAME]: the Wine settings every Windows run uses.
# Without a name, the prefix is $WINEPREFIX if set, else the cache's "wine";
# with one, it is that folder in the cache. Wine says nothing, and never
# offers to install Mono or Gecko (the program needs neither).
wine_settings() {
    if [ -n "${1:-}" ]; then
        export WINEPREFIX=$velquist_cache/$1
    else
        export WINEPREFIX=${WINEPREFIX:-$velquist_cache/wine}
    fi
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# wineserver_frisch: a Wine server of this run's own in $WINEPREFIX, kept
# running until `wineserver -k`. One left running there (by a run that was
# killed, or a benchmark) is stopped first: programs started against it have
# hung.
wineserver_frisch() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
}

# --- An X server of our own ---------------------------------------------------

# xvfb_starten [WIDTHxHEIGHT]: starts Xvfb (default 1280x1024, 24 bits) on
# a display it finds free itself, and returns once the server reports it is
# listening; exports DISPLAY and sets xvfb to its process id. Stop it with
# xvfb_beenden, which waits until it has gone, so that nothing started later
# meets a server still shutting down.
xvfb_starten() {
    local groesse=${1:-1280x1024} nummer
    nummer=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${groesse}x24" -nolisten tcp 3>"$nummer" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do
        if [ -s "$nummer" ]; then
            export DISPLAY=":$(head -n 1 "$nummer")"
            rm -f "$nummer"
            return 0
        fi
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$nummer"
    echo "no X server could be started" >&2
    return 1
}

xvfb_beenden() {
    [ -n "${xvfb:-}" ] || return 0
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}

# --- Checks in the test scripts ------------------------------------------------

# A test script that cannot run here ends with this status, which CTest
# reports as skipped (SKIP_RETURN_CODE), after saying why.
uebersprungen=77

# braucht COMMAND:PACKAGE...: skips the test, naming what is missing, unless
# every command is on the PATH.
braucht() {
    local paar fehlt=()
    for paar in "$@"; do
        command -v "${paar%%:*}" >/dev/null || fehlt+=("${paar%%:*} (${paar#*:})")
    done
    [ ${#fehlt[@]} -eq 0 ] && return 0
    echo "skipped: this machine lacks ${fehlt[*]}; scripts/setup test installs it"
    exit "$uebersprungen"
}

# braucht_qt_plattform PROGRAM PLATFORM: skips the test unless the
# program's Qt has that platform plugin. Asked for it where no window system
# answers, the program ends at once, and Qt says whether it found the plugin.
braucht_qt_plattform() {
    local leer ausgabe
    leer=$(mktemp -d)
    ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$2" XDG_RUNTIME_DIR="$leer" \
        timeout 20 "$1" 2>&1 >/dev/null || true)
    rm -rf "$leer"
    grep -qF "Could not find the Qt platform plugin \"$2\"" <<<"$ausgabe" || return 0
    echo "skipped: this machine lacks Qt's $2 platform plugin (qt6-$2); scripts/setup test installs it"
    exit "$uebersprungen"
}

# braucht_atspi: skips the test unless Debian's Python can read the
# accessibility bus.
braucht_atspi() {
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null && return 0
    echo "skipped: this machine lacks Python's AT-SPI bindings (python3-gi," \
        "gir1.2-atspi-2.0); scripts/setup test installs them"
    exit "$uebersprungen"
}

# Each check prints "ok: ..." or "FAILED: ..."; a failed one sets fehler to
# 1, and the script ends with `exit $fehler`.
fehler=0

# pruefen DESCRIPTION COMMAND...: the check passes if the command succeeds.
pruefen() {
    local was=$1
    shift
    if "$@"; then echo "ok: $was"; else echo "FAILED: $was"; fehler=1; fi
}

# gleich DESCRIPTION ACTUAL EXPECTED: the check passes if the two are equal;
# a failure shows both.
gleich() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1:"
        printf '    got      %q\n    expected %q\n' "$2" "$3"
        fehler=1
    fi
}
