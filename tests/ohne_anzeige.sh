#!/usr/bin/env bash
# Started where no window can open, the program says so in one line (and an
# English one) and ends with status 1, not with an abort. Where a window can
# open, on a platform other than X11, it keeps running.
#   ohne_anzeige.sh VELQUIST
set -uo pipefail
velquist=$1
fehler=0
ausgabe=$(mktemp)
trap 'rm -f "$ausgabe"' EXIT

# DESCRIPTION EXPECTED_LINE ENV...: runs the program with that environment.
ohne_fenster() {
    local was=$1 zeile=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$velquist" 2>"$ausgabe" >/dev/null
    local status=$?
    local erste
    erste=$(head -n 1 "$ausgabe")
    if [ "$status" -eq 1 ] && [ "$erste" = "$zeile" ] && [ "$(wc -l <"$ausgabe")" -eq 2 ] &&
        grep -qx 'Velquist cannot open a window: no display could be reached.' "$ausgabe"; then
        echo "ok: $was"
    else
        echo "FAILED: $was: status $status (a signal gives 128 and more), said:"
        sed 's/^/    /' "$ausgabe"
        fehler=1
    fi
}

ohne_fenster "no DISPLAY" "Velquist kann kein Fenster öffnen: DISPLAY ist nicht gesetzt."
ohne_fenster "a DISPLAY nobody answers" \
    "Velquist kann kein Fenster öffnen: die Anzeige DISPLAY=:987 antwortet nicht." DISPLAY=:987
ohne_fenster "Wayland asked for, no compositor" \
    "Velquist kann kein Fenster öffnen: die Fensteranbindung „wayland“ ließ sich nicht starten." \
    QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$(mktemp -d)"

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
