#!/usr/bin/env bash
# Runs wayland.py against the program on a headless Weston of its own (no
# display hardware, no X server) with Qt's Wayland plugin, and a D-Bus
# session of its own for the accessibility bus. LAUNCHER is the program's
# launcher entry (its .desktop file), which the window's application id
# must name.
#   wayland.sh VELQUIST LAUNCHER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
skip_unless_commands weston:weston dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core
skip_unless_atspi
skip_unless_qt_platform "$1" wayland
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
socket=velquist-$$
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1280 --height=1024 \
    >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston" 2>/dev/null || { cat "$XDG_RUNTIME_DIR/weston.log" >&2; exit 1; }
    sleep 0.1
done
unset DISPLAY QT_SCALE_FACTOR QT_ACCESSIBILITY
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONPATH=$here
[ -f "$2" ] || { echo "no launcher entry $2" >&2; exit 1; }
dbus-run-session -- /usr/bin/python3 "$here/wayland.py" "$1" "$2" 2> >(grep -v -E 'dbus-daemon|SpiRegistry|known processed' >&2)
