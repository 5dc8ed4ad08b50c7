#!/usr/bin/env bash
# Started where no window can open, the program says why in one German line
# and the same in English, and ends with status 1, not with an abort. Where
# a window can open, on a platform other than X11, it keeps running.
#   ohne_anzeige.sh VELQUIST          on X11, and offscreen
#   ohne_anzeige.sh VELQUIST wayland  Wayland asked for where no compositor runs
set -uo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
velquist=$1
ausgabe=$(mktemp)
laufzeit=$(mktemp -d)
trap 'rm -rf "$ausgabe" "$laufzeit"' EXIT

# DESCRIPTION GERMAN_LINE ENGLISH_LINE ENV...: runs the program with that
# environment.
ohne_fenster() {
    local was=$1 zeile=$2 line=$3
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$velquist" 2>"$ausgabe" >/dev/null
    local status=$?
    if [ "$status" -eq 1 ] && [ "$(cat "$ausgabe")" = "$zeile"$'\n'"$line" ]; then
        echo "ok: $was"
    else
        echo "FAILED: $was: status $status (a signal gives 128 and more), said:"
        sed 's/^/    /' "$ausgabe"
        fehler=1
    fi
}

if [ "${2:-}" = wayland ]; then
    braucht_qt_plattform "$velquist" wayland
    ohne_fenster "Wayland asked for, no compositor" \
        "Velquist kann kein Fenster öffnen: die Fensteranbindung „wayland“ ließ sich nicht starten." \
        "Velquist cannot open a window: the window system plugin “wayland” could not be started." \
        QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$laufzeit"
    exit $fehler
fi

ohne_fenster "no DISPLAY" \
    "Velquist kann kein Fenster öffnen: DISPLAY ist nicht gesetzt." \
    "Velquist cannot open a window: DISPLAY is not set."
ohne_fenster "a DISPLAY nobody answers" \
    "Velquist kann kein Fenster öffnen: die Anzeige DISPLAY=:987 antwortet nicht." \
    "Velquist cannot open a window: the display DISPLAY=:987 does not answer." DISPLAY=:987

# The offscreen platform needs no display: still running when stopped.
env -u DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 "$velquist" >/dev/null 2>"$ausgabe"
status=$?
if [ "$status" -eq 124 ]; then
    echo "ok: offscreen runs without a display"
else
    echo "FAILED: offscreen ended with status $status:"
    sed 's/^/    /' "$ausgabe"
    fehler=1
fi
exit $fehler
