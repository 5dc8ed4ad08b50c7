# shellcheck shell=bash
# Where what is built once per machine lives (the static Qts, Wine
# prefixes): outside the clone, so that every clone and every run reuses it.
# Sourced by static_qt.sh and wine.sh.

# velquist_cache: prints the cache folder ($VELQUIST_CACHE, default
# ~/.cache/velquist), made if need be.
velquist_cache() {
    local cache=${VELQUIST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velquist}
    mkdir -p "$cache"
    echo "$cache"
}
