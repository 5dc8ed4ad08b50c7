#!/usr/bin/env bash
# Start-up of velquist next to the toolkit's floor, an empty fixed-size Qt
# Widgets window: time from exec to the first mapped window, and resident
# memory at that moment. The empty window is measured twice, bare and with one
# label on it (the first text a Qt program shows starts fontconfig and
# FreeType, which the bare window never does). All three run in turns on the
# same Xvfb, several times each; medians and ratios are printed.
#
#   bench/startzeit.sh [BUILD_DIR] [RUNS]      (defaults: build, 21)
#
# With BEFORE=PROGRAM an earlier build of velquist takes its turns too, as
# "before", and its ratios are printed beside the others. Not with
# WINDOWS_BUILD: under Wine an exe from another folder starts slower (seen:
# 1.3 to 1.5 times, whatever the exe), so Windows builds are compared in runs
# of their own.
#
# With WINDOWS_BUILD=DIR the two programs are the Windows builds in DIR
# (velquist.exe and leeres_fenster.exe from scripts/windows), started under
# Wine with its server kept running between starts; BUILD_DIR still gives
# the native mapzeit.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib/wine.sh"
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
declare -A ms kib

usage() { echo "usage: $0 [BUILD_DIR] [RUNS]" >&2; exit 2; }
if [ $# -gt 2 ] || [[ ${1:-} == -* ]] || ! [[ ${2:-21} =~ ^[1-9][0-9]*$ ]]; then usage; fi
build=${1:-build}
runs=${2:-21}
map_time=$build/bench/mapzeit
if [ -n "${BEFORE:-}" ] && [ -n "${WINDOWS_BUILD:-}" ]; then
    echo "BEFORE is for native builds; compare Windows builds in runs of their own" >&2
    exit 2
fi
if [ -n "${WINDOWS_BUILD:-}" ]; then
    velquist=(wine "$WINDOWS_BUILD/window/velquist.exe")
    floor=(wine "$WINDOWS_BUILD/bench/leeres_fenster.exe")
    wine_settings
    wine_server_restart
    checked=("$map_time" "${velquist[1]}" "${floor[1]}")
else
    velquist=("$build/window/velquist")
    floor=("$build/bench/leeres_fenster")
    checked=("$map_time" "${velquist[0]}" "${floor[0]}")
fi
names=(velquist bare text)
if [ -n "${BEFORE:-}" ]; then
    before=("$BEFORE")
    checked+=("$BEFORE")
    names+=(before)
fi
for program in "${checked[@]}"; do
    [ -f "$program" ] || { echo "missing $program: build with -DVELQUIST_BUILD_BENCH=ON" >&2; exit 2; }
done

# A display of our own, without a window manager, so that each program's
# window is a direct child of the root window.
display=
trap 'xvfb_stop "$display"' EXIT
xvfb_start display 1280x1024
export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

# One unmeasured start of each warms the disk cache and fontconfig's cache.
"$map_time" "${velquist[@]}" >/dev/null
"$map_time" "${floor[@]}" >/dev/null
[ -z "${BEFORE:-}" ] || "$map_time" "${before[@]}" >/dev/null

results=$(mktemp -d)
trap 'xvfb_stop "$display"; rm -rf "$results" "$XDG_RUNTIME_DIR"; [ -z "${WINDOWS_BUILD:-}" ] || wineserver -k' EXIT
for _ in $(seq "$runs"); do
    "$map_time" "${velquist[@]}" >>"$results/velquist"
    "$map_time" "${floor[@]}" >>"$results/bare"
    "$map_time" "${floor[@]}" --mit-text >>"$results/text"
    [ -z "${BEFORE:-}" ] || "$map_time" "${before[@]}" >>"$results/before"
done

median() {  # FILE COLUMN
    cut -d' ' -f"$2" "$1" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
for name in "${names[@]}"; do
    ms[$name]=$(median "$results/$name" 1)
    kib[$name]=$(median "$results/$name" 2)
done

printf '%-30s %12s %15s\n' "median of $runs starts" "mapped (ms)" "resident (KiB)"
printf '%-30s %12s %15s\n' velquist "${ms[velquist]}" "${kib[velquist]}"
printf '%-30s %12s %15s\n' "empty Qt window" "${ms[bare]}" "${kib[bare]}"
printf '%-30s %12s %15s\n' "empty Qt window with a label" "${ms[text]}" "${kib[text]}"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-30s %12s %15s\n' "velquist / empty" "$(ratio "${ms[velquist]}" "${ms[bare]}")" \
    "$(ratio "${kib[velquist]}" "${kib[bare]}")"
printf '%-30s %12s %15s\n' "velquist / empty with a label" "$(ratio "${ms[velquist]}" "${ms[text]}")" \
    "$(ratio "${kib[velquist]}" "${kib[text]}")"
if [ -n "${BEFORE:-}" ]; then
    printf '%-30s %12s %15s\n' "before" "${ms[before]}" "${kib[before]}"
    printf '%-30s %12s %15s\n' "before / empty with a label" "$(ratio "${ms[before]}" "${ms[text]}")" \
        "$(ratio "${kib[before]}" "${kib[text]}")"
    printf '%-30s %12s %15s\n' "velquist / before" "$(ratio "${ms[velquist]}" "${ms[before]}")" \
        "$(ratio "${kib[velquist]}" "${kib[before]}")"
fi
