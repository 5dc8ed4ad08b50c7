# Sourced by the tests that need an X server of their own.
#   xvfb_starten
# Starts Xvfb (1280x1024) on a display it finds free itself, and returns once
# that server reports it is listening; exports DISPLAY and sets xvfb to its
# process id. The caller stops it with xvfb_beenden, which waits until it has
# gone, so that no later test meets a server still shutting down.
xvfb_starten() {
    local nummer
    nummer=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$nummer" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do
        if [ -s "$nummer" ]; then
            export DISPLAY=":$(head -n 1 "$nummer")"
            rm -f "$nummer"
            return 0
        fi
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$nummer"
    echo "no X server could be started" >&2
    return 1
}

xvfb_beenden() {
    [ -n "${xvfb:-}" ] || return 0
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}
