#!/usr/bin/env bash
# The X servers the tests start for themselves (scripts/lib/xvfb.sh) end
# with them: xvfb_stop ends the one asked for and no other, and a script
# that started one leaves none behind however it ends (its EXIT trap, a
# SIGTERM, a SIGKILL).
#   x_server_endet.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/../../scripts/lib/xvfb.sh"
skip_unless_commands Xvfb:xvfb xdotool:xdotool

# PID: whether that process is an Xvfb still running (a zombie has ended).
# shellcheck disable=SC2317  # called through check, as are those below
running_xvfb() {
    local state
    [ "$(cat "/proc/$1/comm" 2>/dev/null)" = Xvfb ] || return 1
    read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" || return 1
    [ "$state" != Z ]
}
# shellcheck disable=SC2317
gone() { ! running_xvfb "$1"; }
# PID: waits up to 10 s for that Xvfb to end; fails if it does not.
# shellcheck disable=SC2317
ends() {
    for _ in $(seq 100); do
        running_xvfb "$1" || return 0
        sleep 0.1
    done
    return 1
}
geometry() { DISPLAY=$1 xdotool getdisplaygeometry 2>/dev/null; }
# Tests running beside this one start servers of their own, and one may take
# a display number the moment it is free. So a stopped server is known by its
# size, which no other test's server has, and its socket may stay only as
# another server's.
first_size="643 487"
# shellcheck disable=SC2317
not_first() { [ "$(geometry "$1")" != "$first_size" ]; }
# shellcheck disable=SC2317
socket_gone_or_taken() { [ ! -e "/tmp/.X11-unix/X${1#:}" ] || geometry "$1" >/dev/null; }
# shellcheck disable=SC2317
refused() { ! xvfb_stop "$1" 2>/dev/null; }
our_servers() { pgrep -c -P $$ -x Xvfb || true; }

status=0
check_equal "no Xvfb of ours before the first start" "$(our_servers)" 0 || status=1

first=
second=
# shellcheck disable=SC2317  # run by the EXIT trap
clean_up() {
    xvfb_stop "$first" || true
    xvfb_stop "$second" || true
}
trap clean_up EXIT
xvfb_start first "${first_size/ /x}"
xvfb_start second 800x600
first_server=${xvfb_servers[$first]}
second_server=${xvfb_servers[$second]}
check "two servers on two displays ($first, $second)" [ "$first" != "$second" ] || status=1
check_equal "both are children of this shell" "$(our_servers)" 2 || status=1
check_equal "the first answers with its size" "$(geometry "$first")" "$first_size" || status=1
check_equal "the second answers with its size" "$(geometry "$second")" "800 600" || status=1

xvfb_stop "$first"
check "xvfb_stop ends the first server's process" gone "$first_server" || status=1
check "  and its socket is gone" socket_gone_or_taken "$first" || status=1
check "  and it no longer answers on its display" not_first "$first" || status=1
check_equal "the second still answers" "$(geometry "$second")" "800 600" || status=1
check "xvfb_stop on a display stopped already does nothing" xvfb_stop "$first" || status=1
check "xvfb_stop without a display does nothing" xvfb_stop "" || status=1
check "xvfb_stop refuses a display this shell did not start" refused :999 || status=1

xvfb_stop "$second"
check "xvfb_stop ends the second server's process" gone "$second_server" || status=1
check_equal "no Xvfb of ours is left" "$(our_servers)" 0 || status=1

# A script as the tests write it, ended each way; it notes its server's
# process id, then waits to be ended (in short sleeps, so that none outlives
# it for long).
noted=$(mktemp -d)
trap 'clean_up; rm -rf "$noted"' EXIT
for ending in exit TERM KILL; do
    # shellcheck disable=SC2016  # the script expands its own variables
    bash -c '
        set -euo pipefail
        . "$1"
        display=
        trap '\''xvfb_stop "$display"'\'' EXIT
        xvfb_start display 320x240
        echo "${xvfb_servers[$display]}" >"$2.tmp"
        mv "$2.tmp" "$2"
        while [ "$3" != exit ]; do sleep 0.1; done
    ' sh "$here/../../scripts/lib/xvfb.sh" "$noted/$ending" "$ending" &
    script=$!
    for _ in $(seq 100); do
        if [ -s "$noted/$ending" ] || [ ! -e "/proc/$script" ]; then break; fi
        sleep 0.1
    done
    server=$(cat "$noted/$ending" 2>/dev/null || true)
    if [ -z "$server" ]; then
        echo "FAILED: the script for the ending by $ending started no server"
        status=1
        continue
    fi
    [ "$ending" = exit ] || kill "-$ending" "$script"
    wait "$script" 2>/dev/null || true
    check "a script's server ends with the script (ended by $ending)" ends "$server" || status=1
done
exit "$status"
