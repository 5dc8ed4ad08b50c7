# shellcheck shell=bash
# An X server of one's own: Xvfb on a display it finds free itself. Sourced
# by the end-to-end and Windows tests, scripts/screenshots and bench/.

# xvfb_start WIDTHxHEIGHT: starts Xvfb with a screen of that size (24 bits)
# and prints its display (":N") once the server reports it is listening:
#   display=$(xvfb_start 1280x1024)
# Stop it with xvfb_stop.
xvfb_start() {
    local number
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    local server=$!
    for _ in $(seq 200); do
        if [ -s "$number" ]; then
            echo ":$(head -n 1 "$number")"
            rm -f "$number"
            return 0
        fi
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$number"
    echo "no X server could be started" >&2
    return 1
}

# xvfb_stop DISPLAY: stops the Xvfb that serves the display (its process id
# is in the display's lock file) and returns once it has gone, so that
# nothing started later meets a server still shutting down. Does nothing for
# an empty DISPLAY or a server already gone.
xvfb_stop() {
    local number=${1#:} server state
    [ -n "$number" ] || return 0
    server=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock") || return 0
    kill "$server" 2>/dev/null || return 0
    for _ in $(seq 200); do
        # Gone, or ended and waiting to be reaped by whoever adopted it.
        read -r _ _ state _ 2>/dev/null <"/proc/$server/stat" || return 0
        [ "$state" != Z ] || return 0
        sleep 0.05
    done
}
