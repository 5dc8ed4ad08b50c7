# Sourced by the tests that need an X server of their own.
#   xvfb_starten FIRST_DISPLAY
# Starts Xvfb (1280x1024) on the first free display from :FIRST_DISPLAY on,
# ready once a client can ask it for its screen size; exports DISPLAY and
# sets xvfb to its process id. The caller stops it.
xvfb_starten() {
    local nummer
    xvfb=
    for nummer in $(seq "$1" 400); do
        [ -e "/tmp/.X$nummer-lock" ] && continue
        Xvfb ":$nummer" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
        xvfb=$!
        for _ in $(seq 100); do
            if DISPLAY=":$nummer" xdotool getdisplaygeometry >/dev/null 2>&1; then
                export DISPLAY=":$nummer"
                return 0
            fi
            kill -0 "$xvfb" 2>/dev/null || break  # the display was taken after all
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
        xvfb=
    done
    echo "no X server could be started" >&2
    return 1
}
