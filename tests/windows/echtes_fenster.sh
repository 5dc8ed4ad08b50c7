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
exe=$1
bilder=${2:-$(dirname "$exe")/bilder}
mkdir -p "$bilder"
. "$(dirname "$0")/../../scripts/lib.sh"
# A Wine of its own, apart from the one the offscreen tests run in beside it:
# this one is started afresh on its display, and stopped at the end.
wine_settings wine-fenster
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WINEQT_QPA_PLATFORM

programm=
aufraeumen() {
    [ -n "$programm" ] && kill "$programm" 2>/dev/null || true
    xvfb_beenden
}
trap aufraeumen EXIT
xvfb_starten
wineserver -k 2>/dev/null || true

bild() { import -window root "$bilder/$1.png"; }
tippen() { xdotool type --delay 30 "$1"; }
zwischenablage() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }

wine "$exe" &
programm=$!
fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velquist$' | head -n 1)
[ -n "$fenster" ] || { echo "FAILED: no window titled Velquist"; exit 1; }
xdotool windowfocus --sync "$fenster"
sleep 1
bild start

# A route typed key by key, Tab from field to field; Enter adds it.
tippen "12,5"; xdotool key Tab
# ASCII only: xdotool reaches Wine's window with an umlaut only through a
# key it maps for the moment, which Wine misses when the machine is busy.
# The window tests under Wine type umlauts as key events.
tippen "Station Aldebaran"; xdotool key Tab
tippen "7"; xdotool key Tab
tippen "145,5"
sleep 0.5
bild bewertet
xdotool key Return
# The same target once more under another name, then into the list: Tab to
# Add, reset and the list; Ctrl+A, Ctrl+C.
xdotool key Escape
tippen "Planet Vessa"; xdotool key Tab
tippen "11"; xdotool key Tab
tippen "160"
xdotool key Return
xdotool key Tab Tab Tab
xdotool key ctrl+a
xdotool key ctrl+c
erwartet=$(printf 'Station Aldebaran\t7\t145,5\t5.491\t7.462\nPlanet Vessa\t11\t160\t4.638\t6.809')
for _ in $(seq 50); do
    [ "$(zwischenablage)" = "$erwartet" ] && break
    sleep 0.1
done
gleich "the list, copied out of the real window" "$(zwischenablage)" "$erwartet"
bild liste

# The help box from the "?" button, the next control after the list.
xdotool key Tab Return
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Information$' | head -n 1)
gleich "the help box opens" "$([ -n "$box" ] && echo open)" open
sleep 0.5
bild hilfe
xdotool key Return
sleep 0.5

# Alt+F4 closes the window and ends the program, successfully.
xdotool windowfocus --sync "$fenster"
xdotool key alt+F4
status=0
timeout 30 tail --pid="$programm" -f /dev/null || true
wait "$programm" || status=$?
programm=
gleich "exit code after Alt+F4" "$status" 0
wineserver -k 2>/dev/null || true
echo "screenshots in $bilder"
exit $fehler
