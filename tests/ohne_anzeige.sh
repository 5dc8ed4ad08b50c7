#!/usr/bin/env bash
# Started where no window can open, the program says why in one German line
# and the same in English, and ends with status 1, not with an abort. Where
# a window can open, on a platform other than X11, it keeps running, and
# what Qt said while starting reaches stderr.
#   ohne_anzeige.sh VELQUIST          on X11, and offscreen
#   ohne_anzeige.sh VELQUIST wayland  Wayland asked for where no compositor runs
set -uo pipefail
. "$(dirname "$0")/checks.sh"
velquist=$1
output=$(mktemp)
runtime=$(mktemp -d)
trap 'rm -rf "$output" "$runtime"' EXIT
status=0

# DESCRIPTION GERMAN_LINE ENGLISH_LINE ENV...: runs the program with that
# environment, in which it cannot open a window. A signal would give a
# status of 128 and more.
without_window() {
    local what=$1 expected="status 1"$'\n'"$2"$'\n'"$3" ended=0
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$velquist" 2>"$output" >/dev/null ||
        ended=$?
    check_equal "$what" "status $ended"$'\n'"$(cat "$output")" "$expected"
}

if [ "${2:-}" = wayland ]; then
    skip_unless_qt_platform "$velquist" wayland
    # shellcheck disable=SC1111  # the program's own quotation marks
    without_window "Wayland asked for, no compositor" \
        "Velquist kann kein Fenster öffnen: die Fensteranbindung „wayland“ ließ sich nicht starten." \
        "Velquist cannot open a window: the window system plugin “wayland” could not be started." \
        QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" || status=1
    exit "$status"
fi

without_window "no DISPLAY" \
    "Velquist kann kein Fenster öffnen: DISPLAY ist nicht gesetzt." \
    "Velquist cannot open a window: DISPLAY is not set." || status=1
without_window "a DISPLAY nobody answers" \
    "Velquist kann kein Fenster öffnen: die Anzeige DISPLAY=:987 antwortet nicht." \
    "Velquist cannot open a window: the display DISPLAY=:987 does not answer." DISPLAY=:987 || status=1

# A plugin that is not there is no missing display: the two lines name it,
# and what Qt said follows, each message on a line of its own after "Qt: ".
ended=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=gibt-es-nicht timeout 20 "$velquist" \
    2>"$output" >/dev/null || ended=$?
# shellcheck disable=SC1111  # the program's own quotation marks
check_equal "a platform plugin that is not there" "status $ended"$'\n'"$(head -n 2 "$output")" \
    "status 1"$'\n'"Velquist kann kein Fenster öffnen: die Fensteranbindung „gibt-es-nicht“ ließ sich nicht starten."$'\n'"Velquist cannot open a window: the window system plugin “gibt-es-nicht” could not be started." ||
    status=1
check_equal "  and Qt's word why, on a line of its own" \
    "$(grep -c '^Qt: Could not find the Qt platform plugin "gibt-es-nicht"' "$output")" 1 || status=1

# The offscreen platform needs no display: still running when stopped. What
# Qt says while it starts, held back until it is clear that it started, still
# reaches stderr, once: here a warning and debug output asked for.
ended=0
env -u DISPLAY QT_QPA_PLATFORM=offscreen QT_STYLE_OVERRIDE=gibt-es-nicht \
    QT_LOGGING_RULES=qt.qpa.plugin.debug=true timeout 3 "$velquist" >/dev/null 2>"$output" ||
    ended=$?
if ! check_equal "offscreen runs without a display until stopped" "status $ended" "status 124"; then
    sed 's/^/    /' "$output"
    status=1
fi
for said in "QApplication: invalid style override 'gibt-es-nicht' passed, ignoring it." \
    'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"'; do
    check_equal "Qt's word while starting, once on stderr: $said" \
        "$(grep -cxF "$said" "$output")" 1 || status=1
done
exit "$status"
