# Starts a private Xvfb with a 24-bit screen for the calling script and points
# DISPLAY at it. Extra arguments go to Xvfb (for example: -extension GLX).
# Sourced; needs `set -eu` in the caller, which calls stop_xvfb on exit.

start_xvfb() {
    xvfb_dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$xvfb_dir/display" ]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tries" -ge 300 ]; then
            echo "Xvfb did not start:" >&2
            cat "$xvfb_dir/log" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$xvfb_dir/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$xvfb_dir"
    xvfb_pid=
}
