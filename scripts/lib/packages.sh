# shellcheck shell=bash
# Debian packages: what is installed, and installing what is missing, as
# root or through sudo. Sourced by scripts/setup, scripts/package,
# scripts/windows, scripts/web, .ci/run, and the tests that install their
# own tools inside a fresh Debian root. Sets no shell options; its callers
# run with `set -euo pipefail`, and everything here holds under it.

# as_root COMMAND...: runs the command as root, through sudo unless we are.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# is_installed PACKAGE: whether the Debian package is installed.
is_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# apt_as_root COMMAND ARGUMENT...: apt-get COMMAND (install, build-dep) with
# fresh package lists, without questions and without recommended packages.
apt_as_root() {
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "$1" -y -qq --no-install-recommends "${@:2}"
}

# install_missing PACKAGE...: installs those of the packages that are not
# installed yet, and says which. Does nothing (not even apt-get update) when
# all are there.
install_missing() {
    local missing=() package
    for package in "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    apt_as_root install "${missing[@]}"
}
