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
# With BEFORE=PROGRAM an earlier build of velquist takes its turns too, as
# "before", with its ratios beside the others.
# With SCREENSHOTS=FILE.png it leaves screenshots of the end in
# FILE-velquist.png, FILE-floor.png and FILE-speedcrunch.png.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
usage() { echo "usage: $0 [BUILD_DIR] [ROUNDS] [PRESSES]" >&2; exit 2; }
if [ $# -gt 3 ] || [[ ${1:-} == -* ]] || ! [[ ${2:-5} =~ ^[1-9][0-9]*$ ]] || ! [[ ${3:-20} =~ ^[1-9][0-9]*$ ]]; then
    usage
fi
build=${1:-build}
rounds=${2:-5}
presses=${3:-20}
keystroke=$build/bench/tastenzeit
for program in "$keystroke" "$build/bench/echo_fenster" "$build/window/velquist"; do
    [ -x "$program" ] || { echo "missing $program: build with -DVELQUIST_BUILD_BENCH=ON" >&2; exit 2; }
done
for tool in openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: scripts/setup test installs it" >&2; exit 2; }
done

results=$(mktemp -d)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
programs=()
declare -A display window
# shellcheck disable=SC2317  # run by the EXIT trap
clean_up() {
    [ ${#programs[@]} -eq 0 ] || kill "${programs[@]}" 2>/dev/null || true
    local name
    for name in "${!display[@]}"; do xvfb_stop "${display[$name]}"; done
    rm -rf "$results" "$XDG_RUNTIME_DIR"
}
trap clean_up EXIT

# NAME COMMAND...: starts the program on an Xvfb and an openbox of its own,
# so that it alone has the focus there, and notes its display and window as
# display[NAME] and window[NAME].
start() {
    local name=$1
    shift
    xvfb_start "display[$name]" 1280x1024
    export DISPLAY=${display[$name]}
    openbox >/dev/null 2>&1 &
    programs+=($!)
    sleep 0.5
    "$@" >/dev/null 2>&1 &
    programs+=($!)
    window[$name]=$(timeout 30 xdotool search --sync --onlyvisible --pid $! --name . | head -n 1)
    [ -n "${window[$name]}" ] || { echo "no window from $*" >&2; exit 1; }
    xdotool windowactivate --sync "${window[$name]}"
    sleep 0.5
}
screenshot() {  # NAME: a screenshot of that program's screen, where SCREENSHOTS says
    [ -z "${SCREENSHOTS:-}" ] || DISPLAY=${display[$1]} import -window root "${SCREENSHOTS%.png}-$1.png"
}

# NAME PROGRAM: velquist with a route typed in, the focus left in the price
# field.
start_velquist() {
    start "$1" "$2"
    xdotool type --delay 20 "12,5"
    xdotool key Tab
    xdotool type --delay 20 "Station"
    xdotool key Tab
    xdotool type --delay 20 "7"
    xdotool key Tab
    xdotool type --delay 20 "145"
}
start_velquist velquist "$build/window/velquist"
start floor "$build/bench/echo_fenster"
names=(velquist floor)
if [ -n "${BEFORE:-}" ]; then
    start_velquist before "$BEFORE"
    names+=(before)
fi
if command -v speedcrunch >/dev/null; then
    start speedcrunch speedcrunch
    names+=(speedcrunch)
fi

for _ in $(seq "$rounds"); do
    for name in "${names[@]}"; do
        DISPLAY=${display[$name]} "$keystroke" "${window[$name]}" "$presses" >>"$results/$name" ||
            { screenshot "$name"; echo "the keys did not reach $name" >&2; exit 1; }
    done
done
for name in "${names[@]}"; do screenshot "$name"; done

quantile() {  # FILE COLUMN FRACTION: the value at that fraction of the sorted figures
    cut -d' ' -f"$2" "$1" | sort -g |
        awk -v q="$3" '{ v[NR] = $1 } END { i = int(q * (NR - 1) + 0.5) + 1; print v[i] }'
}
declare -A first drawn drawn90
for name in "${names[@]}"; do
    first[$name]=$(quantile "$results/$name" 1 0.5)
    drawn[$name]=$(quantile "$results/$name" 2 0.5)
    drawn90[$name]=$(quantile "$results/$name" 2 0.9)
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() { printf '%-24s %14s %14s %14s\n' "$@"; }
row "$((rounds * presses)) presses each (ms)" "first, median" "done, median" "done, 90th pct"
for name in "${names[@]}"; do
    row "$name" "${first[$name]}" "${drawn[$name]}" "${drawn90[$name]}"
done
compare() {  # NAME: velquist's ratios to it
    row "velquist / $1" "$(ratio "${first[velquist]}" "${first[$1]}")" \
        "$(ratio "${drawn[velquist]}" "${drawn[$1]}")" "$(ratio "${drawn90[velquist]}" "${drawn90[$1]}")"
}
compare floor
[ -z "${drawn[speedcrunch]:-}" ] || compare speedcrunch
[ -z "${drawn[before]:-}" ] || compare before
