#!/usr/bin/env bash
# Runs ende_zu_ende.py against the built program on an X server of its own
# (Xvfb, no window manager) and a D-Bus session of its own, where the
# accessibility bus starts on demand.
#   ende_zu_ende.sh VELQUIST SCHLIESSEN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# An X server of our own on the first free display from :100 on; ready once
# a client can ask it for its screen size.
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT
for display_number in $(seq 100 400); do
    [ -e "/tmp/.X$display_number-lock" ] && continue
    Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        DISPLAY=":$display_number" xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        kill -0 "$xvfb" 2>/dev/null || break  # the display was taken after all
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    xvfb=
done
[ -n "$xvfb" ] || { echo "no X server could be started" >&2; exit 1; }

export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_ACCESSIBILITY
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Debian's Python with its GObject bindings, whatever python3 is first in PATH.
dbus-run-session -- /usr/bin/python3 "$here/ende_zu_ende.py" "$1" "$2" 2> >(grep -v -E 'dbus-daemon|SpiRegistry|X connection to|XIO: |known processed' >&2)
