# shellcheck shell=bash
# Starts a private Xvfb with a 24-bit screen for the calling script and points
# DISPLAY at it. Extra arguments go to Xvfb (for example: -extension GLX).
# Sourced; needs `set -eu` in the caller, which calls stop_xvfb on exit
# (or uses start_session, which does).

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

# A session for one run of the program: start_session starts the server and
# makes sure that, on exit, the program (app_pid) and the server are ended.
start_session() {
    app_pid=
    trap end_session EXIT
    start_xvfb "$@"
}

end_session() {
    if [ -n "${app_pid:-}" ]; then
        kill "$app_pid" 2>/dev/null || true
    fi
    stop_xvfb
}

# find_app_window: waits for the program's window and sets window_id.
find_app_window() {
    window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simple example$' |
        head -n1) || {
        echo "the program opened no window" >&2
        exit 1
    }
}

# end_app_with_escape: presses Escape in the window and checks for status 0.
end_app_with_escape() {
    local status=0
    xdotool windowfocus --sync "$window_id" key Escape
    wait "$app_pid" || status=$?
    app_pid=
    if [ "$status" -ne 0 ]; then
        echo "the program ended with status $status after Escape" >&2
        exit 1
    fi
}
