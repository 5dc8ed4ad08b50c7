# shellcheck shell=bash
# An X server of one's own: Xvfb on a display it finds free itself. Sourced
# by the end-to-end and Windows tests, scripts/screenshots and bench/.
#
# The server is a child of the shell that starts it, and that shell stops it
# by its process id: Xvfb -displayfd writes no /tmp/.X<n>-lock that would
# name it (Debian 12's does not), and only the parent can wait for its end.
# So call xvfb_start in the script's own shell, never inside $(...).

# The servers this shell started, by display.
declare -gA xvfb_servers=()

# xvfb_start VARIABLE WIDTHxHEIGHT: starts Xvfb with a screen of that size
# (24 bits) and, once the server reports it is listening, sets the variable
# (an array element too) to its display (":N"):
#   xvfb_start display 1280x1024
#   export DISPLAY=$display
# Stop it with xvfb_stop.
xvfb_start() {
    local number server
    number=$(mktemp)
    # Should this shell die without its EXIT trap (SIGKILL, a test's
    # timeout), the server gets SIGTERM from the kernel instead of living on.
    local orphaned=()
    ! command -v setpriv >/dev/null || orphaned=(setpriv --pdeathsig TERM)
    "${orphaned[@]}" Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 200); do
        if [ -s "$number" ]; then
            printf -v "$1" ':%s' "$(head -n 1 "$number")"
            xvfb_servers[${!1}]=$server
            rm -f "$number"
            return 0
        fi
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -f "$number"
    echo "no X server could be started" >&2
    return 1
}

# xvfb_stop DISPLAY: stops the Xvfb that xvfb_start started on the display
# and returns once it has gone, so that nothing started later meets a server
# still shutting down. Does nothing for an empty DISPLAY or a server already
# stopped; fails for a display this shell did not start.
xvfb_stop() {
    [ -n "$1" ] || return 0
    if [ -z "${xvfb_servers[$1]+started}" ]; then
        echo "xvfb_stop: this shell started no Xvfb on $1 (was xvfb_start run inside \$(...)?)" >&2
        return 1
    fi
    local server=${xvfb_servers[$1]}
    [ -n "$server" ] || return 0
    xvfb_servers[$1]=
    # Gone and reaped already, perhaps with its process id taken by another.
    if [ "$(cat "/proc/$server/comm" 2>/dev/null)" != Xvfb ]; then
        wait "$server" 2>/dev/null || true
        return 0
    fi
    kill "$server" 2>/dev/null || true
    local state=
    for _ in $(seq 200); do
        # Ended once it is a zombie; the wait below reaps it.
        read -r _ _ state _ 2>/dev/null <"/proc/$server/stat" || break
        [ "$state" != Z ] || break
        sleep 0.05
    done
    if [ "$state" != Z ] && [ -e "/proc/$server" ]; then
        echo "Xvfb on $1 (process $server) did not end on SIGTERM; killing it" >&2
        kill -KILL "$server" 2>/dev/null
    fi
    wait "$server" 2>/dev/null || true
}
