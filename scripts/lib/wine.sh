# shellcheck shell=bash
# Wine as the Windows build's tests use it. Sourced by scripts/windows,
# scripts/windows-qt/wine-run (ctest's emulator), tests/windows/ and
# bench/startzeit.sh.

. "${BASH_SOURCE[0]%/*}/cache.sh"

# wine_settings: exports the Wine settings every Windows run uses. The
# prefix is $WINEPREFIX if set, else the cache's "wine". Wine says nothing,
# and never offers to install Mono or Gecko (the program needs neither).
wine_settings() {
    WINEPREFIX=${WINEPREFIX:-$(velquist_cache)/wine}
    export WINEPREFIX
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# wine_settings_apart NAME: the same settings with a prefix of its own, the
# cache's folder NAME, apart from the one the other runs share.
wine_settings_apart() {
    WINEPREFIX=$(velquist_cache)/$1
    wine_settings
}

# wine_prefix_ready: sets up the prefix in $WINEPREFIX unless it is there.
wine_prefix_ready() {
    [ ! -f "$WINEPREFIX/system.reg" ] || return 0
    echo "Setting up a Wine prefix in $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
}

# wine_server_restart: a Wine server of this run's own in $WINEPREFIX, kept
# running until `wineserver -k`. One left running there (by a run that was
# killed, or a benchmark) is stopped first: programs started against it have
# hung.
wine_server_restart() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
}
