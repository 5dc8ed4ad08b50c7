#!/usr/bin/env bash
# Runs orca_route.py on an X server of its own (Xvfb) and a D-Bus session of
# its own, where the accessibility bus starts on demand; orca_route.py starts
# openbox and Orca there.
#   mit_orca.sh VELQUIST                    the route, checked step by step
#   mit_orca.sh --aufnehmen FILE PROGRAM    what Orca says, written down
#   mit_orca.sh --seite [--aufnehmen FILE|--wie FILE] BROWSER SITE
#                                           the same for the site in a browser
#                                           (seite_route.py)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../checks.sh"
. "$here/../../scripts/lib/xvfb.sh"
skip_unless_commands Xvfb:xvfb xdotool:xdotool dbus-run-session:dbus-daemon openbox:openbox \
    orca:orca pgrep:procps \
    /usr/libexec/at-spi-bus-launcher:at-spi2-core
skip_unless_atspi
# Every Orca words things its own way; the transcripts and words here are
# those of the versions orca_fassungen.py knows.
/usr/bin/python3 "$here/orca_fassungen.py" || exit "$skip_status"
route=orca_route.py
if [ "${1:-}" = --seite ]; then
    route=seite_route.py
    shift
fi
display=
trap 'xvfb_stop "$display"' EXIT
xvfb_start display 1280x1024
export DISPLAY=$display
# Debian's Python with its GObject bindings, whatever python3 is first in PATH.
dbus-run-session -- /usr/bin/python3 "$here/$route" "$@" 2> >(grep -v -E 'dbus-daemon|SpiRegistry' >&2)
