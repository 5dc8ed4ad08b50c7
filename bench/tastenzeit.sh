#!/usr/bin/env bash
# A keystroke to its pixels: velquist next to the toolkit's floor (a Qt
# window whose line edit echoes into a label) and, where installed, Debian's
# SpeedCrunch (a Qt calculator with a live result), all on one Xvfb with
# openbox. Keys go in through XTEST, alternately "5" and Backspace, into
# velquist's price field, the floor's line edit and SpeedCrunch's expression;
# each press is timed until the X server first reports the window drawn into
# (XDamage), and until the last such report before the window goes quiet
# (everything the key changed is on the screen). The programs take turns, a
# batch of presses each per round. Medians, 90th percentiles and ratios are
# printed.
#
#   bench/tastenzeit.sh [BUILD_DIR] [ROUNDS] [PRESSES]   (defaults: build, 5, 20)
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
aufraeumen() {
    [ ${#programme[@]} -eq 0 ] || kill "${programme[@]}" 2>/dev/null || true
    xvfb_beenden
    rm -rf "$ergebnisse" "$XDG_RUNTIME_DIR"
}
trap aufraeumen EXIT
xvfb_starten
openbox >/dev/null 2>&1 &
programme+=($!)
sleep 1

# NAME COMMAND...: starts the program and sets fenster[NAME] to its window.
declare -A fenster
starten() {
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    programme+=($!)
    fenster[$name]=$(timeout 30 xdotool search --sync --onlyvisible --pid $! --name . | head -n 1)
    [ -n "${fenster[$name]}" ] || { echo "no window from $*" >&2; exit 1; }
}
starten velquist "$build/window/velquist"
starten floor "$build/bench/echo_fenster"
namen=(velquist floor)
if command -v speedcrunch >/dev/null; then
    starten speedcrunch speedcrunch
    namen+=(speedcrunch)
fi

# velquist with a route typed in, the focus in the price field.
xdotool windowactivate --sync "${fenster[velquist]}"
xdotool type --delay 20 "12,5"
xdotool key Tab
xdotool type --delay 20 "Station"
xdotool key Tab
xdotool type --delay 20 "7"
xdotool key Tab
xdotool type --delay 20 "145"

for _ in $(seq "$runden"); do
    for name in "${namen[@]}"; do
        xdotool windowactivate --sync "${fenster[$name]}"
        sleep 0.3
        "$tastenzeit" "${fenster[$name]}" "$tasten" >>"$ergebnisse/$name"
    done
done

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
