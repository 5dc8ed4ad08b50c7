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

# as_root COMMAND...: runs the command as root, through sudo unless we are.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- The cross builds' cache and Wine ---------------------------------------

# Where what is built once per machine lives (the static cross Qt, Wine
# prefixes): outside the clone, so that every clone and every run reuses it.
velquist_cache=${VELQUIST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velquist}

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
