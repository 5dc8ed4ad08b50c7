# shellcheck shell=bash
# What the test scripts share: skipping a test that cannot run here, and
# checks that say "ok: ..." or "FAILED: ...". Sourced by the scripts under
# tests/. A check's status is its result; a script collects them:
#   status=0
#   check "the icon is installed" test -s "$icon" || status=1
#   exit "$status"

# A test script that cannot run here ends with this status, which CTest
# reports as skipped (SKIP_RETURN_CODE), after saying why.
skip_status=77

# skip_unless_commands COMMAND:PACKAGE...: skips the test, naming what is
# missing, unless every command is on the PATH.
skip_unless_commands() {
    local pair missing=()
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || missing+=("${pair%%:*} (${pair#*:})")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "skipped: this machine lacks ${missing[*]}; scripts/setup test installs it"
    exit "$skip_status"
}

# skip_unless_qt_platform PROGRAM PLATFORM: skips the test unless the
# program's Qt has that platform plugin. Asked for it where no window system
# answers, the program ends at once, and Qt says whether it found the plugin.
skip_unless_qt_platform() {
    local empty output
    empty=$(mktemp -d)
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$2" XDG_RUNTIME_DIR="$empty" \
        timeout 20 "$1" 2>&1 >/dev/null || true)
    rm -rf "$empty"
    grep -qF "Could not find the Qt platform plugin \"$2\"" <<<"$output" || return 0
    echo "skipped: this machine lacks Qt's $2 platform plugin (qt6-$2); scripts/setup test installs it"
    exit "$skip_status"
}

# skip_unless_atspi: skips the test unless Debian's Python can read the
# accessibility bus.
skip_unless_atspi() {
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null && return 0
    echo "skipped: this machine lacks Python's AT-SPI bindings (python3-gi," \
        "gir1.2-atspi-2.0); scripts/setup test installs them"
    exit "$skip_status"
}

# check DESCRIPTION COMMAND...: passes if the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        return 1
    fi
}

# check_equal DESCRIPTION ACTUAL EXPECTED: passes if the two are equal; a
# failure shows both.
check_equal() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1:"
        printf '    got      %q\n    expected %q\n' "$2" "$3"
        return 1
    fi
}
