#!/usr/bin/env bash
# A keystroke to its pixels: velquist next to the toolkit's floor (a Qt
# window whose line edit echoes into a label) and, where installed, Debian's
# SpeedCrunch (a Qt calculator with a live result), each on an Xvfb with
# openbox of its own, all at the same time. Keys go in through XTEST,
# alternately "5" and Backspace, into velquist's price field, the floor's
# line edit and SpeedCrunch's expression; each press is timed until the X
# server first reports the window drawn into (XDamage), and until the last
# such report before the window goes quiet (everything the key changed is on
# the screen). The programs take turns, a batch of presses each per round.
# Medians, 90th percentiles and ratios are printed.
#
#   bench/tastenzeit.sh [BUILD_DIR] [ROUNDS] [PRESSES]   (defaults: build, 5, 20)
# With VORHER=PROGRAM an earlier build of velquist takes its turns too, as
# "before", with its ratios beside the others.
# With TASTENZEIT_BILD=FILE.png it leaves screenshots of the end in
# FILE-velquist.png, FILE-floor.png and FILE-speedcrunch.png.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
usage() { echo "usage: $0 [BUILD_DIR] [ROUNDS] [PRESSES]" >&2; exit 2; }
[ $# -le 3 ] && [[ ${1:-} != -* ]] && [[ ${2:-5} =~ ^[1-9][0-9]*$ ]] && [[ ${3:-20} =~ ^[1-9][0-9]*$ ]] ||
    usage
build=${1:-build}
runden=${2:-5}
tasten=${3:-20}
tastenzeit=$build/bench/tastenzeit
for program in "$tastenzeit" "$build/bench/echo_fenster" "$build/window/velquist"; do
    [ -x "$program" ] || { echo "missing $program: build with -DVELQUIST_BUILD_BENCH=ON" >&2; exit 2; }
done
for tool in openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: scripts/setup test installs it" >&2; exit 2; }
done

ergebnisse=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
programme=()
server=()
aufraeumen() {
    [ ${#programme[@]} -eq 0 ] || kill "${programme[@]}" 2>/dev/null || true
    local pid
    for pid in "${server[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$ergebnisse" "$XDG_RUNTIME_DIR"
}
trap aufraeumen EXIT

# NAME COMMAND...: starts the program on an Xvfb and an openbox of its own,
# so that it alone has the focus there, and sets anzeige[NAME] and
# fenster[NAME] to its display and window.
declare -A anzeige fenster
starten() {
    local name=$1
    shift
    xvfb_starten
    server+=("$xvfb")
    xvfb=
    anzeige[$name]=$DISPLAY
    openbox >/dev/null 2>&1 &
    programme+=($!)
    sleep 0.5
    "$@" >/dev/null 2>&1 &
    programme+=($!)
    fenster[$name]=$(timeout 30 xdotool search --sync --onlyvisible --pid $! --name . | head -n 1)
    [ -n "${fenster[$name]}" ] || { echo "no window from $*" >&2; exit 1; }
    xdotool windowactivate --sync "${fenster[$name]}"
    sleep 0.5
}
bild() {  # NAME: a screenshot of that program's screen, where TASTENZEIT_BILD says
    [ -z "${TASTENZEIT_BILD:-}" ] || DISPLAY=${anzeige[$1]} import -window root "${TASTENZEIT_BILD%.png}-$1.png"
}

# NAME PROGRAM: velquist with a route typed in, the focus left in the price
# field.
velquist_starten() {
    starten "$1" "$2"
    xdotool type --delay 20 "12,5"
    xdotool key Tab
    xdotool type --delay 20 "Station"
    xdotool key Tab
    xdotool type --delay 20 "7"
    xdotool key Tab
    xdotool type --delay 20 "145"
}
velquist_starten velquist "$build/window/velquist"
starten floor "$build/bench/echo_fenster"
namen=(velquist floor)
if [ -n "${VORHER:-}" ]; then
    velquist_starten before "$VORHER"
    namen+=(before)
fi
if command -v speedcrunch >/dev/null; then
    starten speedcrunch speedcrunch
    namen+=(speedcrunch)
fi

for _ in $(seq "$runden"); do
    for name in "${namen[@]}"; do
        DISPLAY=${anzeige[$name]} "$tastenzeit" "${fenster[$name]}" "$tasten" >>"$ergebnisse/$name" ||
            { bild "$name"; echo "the keys did not reach $name" >&2; exit 1; }
    done
done
for name in "${namen[@]}"; do bild "$name"; done

quantil() {  # FILE COLUMN FRACTION: the value at that fraction of the sorted figures
    cut -d' ' -f"$2" "$1" | sort -g |
        awk -v q="$3" '{ v[NR] = $1 } END { i = int(q * (NR - 1) + 0.5) + 1; print v[i] }'
}
declare -A erste fertig fertig90
for name in "${namen[@]}"; do
    erste[$name]=$(quantil "$ergebnisse/$name" 1 0.5)
    fertig[$name]=$(quantil "$ergebnisse/$name" 2 0.5)
    fertig90[$name]=$(quantil "$ergebnisse/$name" 2 0.9)
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
zeile() { printf '%-24s %14s %14s %14s\n' "$@"; }
zeile "$((runden * tasten)) presses each (ms)" "first, median" "done, median" "done, 90th pct"
for name in "${namen[@]}"; do
    zeile "$name" "${erste[$name]}" "${fertig[$name]}" "${fertig90[$name]}"
done
vergleich() {  # NAME: velquist's ratios to it
    zeile "velquist / $1" "$(ratio "${erste[velquist]}" "${erste[$1]}")" \
        "$(ratio "${fertig[velquist]}" "${fertig[$1]}")" "$(ratio "${fertig90[velquist]}" "${fertig90[$1]}")"
}
vergleich floor
[ -z "${fertig[speedcrunch]:-}" ] || vergleich speedcrunch
[ -z "${fertig[before]:-}" ] || vergleich before
