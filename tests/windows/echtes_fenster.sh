#!/usr/bin/env bash
# velquist.exe in its real window: the Windows platform plugin under Wine, on
# an X server of its own (Xvfb), driven by real key events (xdotool). What it
# shows is read from outside: the list copied with Ctrl+A and Ctrl+C, read
# from the X clipboard (Wine hands the Windows clipboard to X), and
# screenshots of the start, a rated route, the list and the help box, left in
# SCREENSHOT_DIR to be looked at. Alt+F4 must end the process with exit
# code 0.
#   echtes_fenster.sh VELQUIST_EXE [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/../../scripts/lib/wine.sh"
. "$here/../../scripts/lib/xvfb.sh"
exe=$1
screenshots=${2:-$(dirname "$exe")/bilder}
mkdir -p "$screenshots"
# A Wine of its own, apart from the one the offscreen tests run in beside it:
# this one is started afresh on its display, and stopped at the end.
wine_settings_apart wine-fenster
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WINEQT_QPA_PLATFORM

program=
display=
# shellcheck disable=SC2317  # run by the EXIT trap
clean_up() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    xvfb_stop "$display"
}
trap clean_up EXIT
xvfb_start display 1280x1024
export DISPLAY=$display
wineserver -k 2>/dev/null || true

screenshot() { import -window root "$screenshots/$1.png"; }
type_text() { xdotool type --delay 30 "$1"; }
clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }

wine "$exe" &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velquist$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window titled Velquist"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 1
screenshot start

# A route typed key by key, Tab from field to field; Enter adds it.
type_text "12,5"; xdotool key Tab
# ASCII only: xdotool reaches Wine's window with an umlaut only through a
# key it maps for the moment, which Wine misses when the machine is busy.
# The window tests under Wine type umlauts as key events.
type_text "Station Aldebaran"; xdotool key Tab
type_text "7"; xdotool key Tab
type_text "145,5"
sleep 0.5
screenshot bewertet
xdotool key Return
# The same target once more under another name, then into the list: Tab to
# Add, reset and the list; Ctrl+A, Ctrl+C.
xdotool key Escape
type_text "Planet Vessa"; xdotool key Tab
type_text "11"; xdotool key Tab
type_text "160"
xdotool key Return
xdotool key Tab Tab Tab
xdotool key ctrl+a
xdotool key ctrl+c
expected=$(printf 'Station Aldebaran\t7\t145,5\t5.491\t7.462\nPlanet Vessa\t11\t160\t4.638\t6.809')
for _ in $(seq 50); do
    [ "$(clipboard)" = "$expected" ] && break
    sleep 0.1
done
status=0
check_equal "the list, copied out of the real window" "$(clipboard)" "$expected" || status=1
screenshot liste

# The help box from the "?" button, the next control after the list.
xdotool key Tab Return
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Information$' | head -n 1)
check "the help box opens" test -n "$box" || status=1
sleep 0.5
screenshot hilfe
xdotool key Return
sleep 0.5

# Alt+F4 closes the window and ends the program, successfully.
xdotool windowfocus --sync "$window"
xdotool key alt+F4
ended=0
timeout 30 tail --pid="$program" -f /dev/null || true
wait "$program" || ended=$?
program=
check_equal "exit code after Alt+F4" "$ended" 0 || status=1
wineserver -k 2>/dev/null || true
echo "screenshots in $screenshots"
exit "$status"
