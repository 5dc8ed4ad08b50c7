#!/usr/bin/env bash
# Runs ende_zu_ende.py against the built program on an X server of its own
# (Xvfb, no window manager) and a D-Bus session of its own, where the
# accessibility bus starts on demand.
#   ende_zu_ende.sh VELQUIST SCHLIESSEN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../checks.sh"
. "$here/../../scripts/lib/xvfb.sh"
skip_unless_commands Xvfb:xvfb xdotool:xdotool dbus-run-session:dbus-daemon xclip:xclip ssconvert:gnumeric \
    /usr/libexec/at-spi-bus-launcher:at-spi2-core
skip_unless_atspi
# An X server of our own.
display=
trap 'xvfb_stop "$display"' EXIT
xvfb_start display 1280x1024
export DISPLAY=$display

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_ACCESSIBILITY
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Debian's Python with its GObject bindings, whatever python3 is first in PATH.
dbus-run-session -- /usr/bin/python3 "$here/ende_zu_ende.py" "$1" "$2" 2> >(grep -v -E 'dbus-daemon|SpiRegistry|X connection to|XIO: |known processed' >&2)
