# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# Helpers for driving the built program under a private Xvfb. Sourced by the
# end-to-end tests, which are called as: TEST PROGRAM [HELPER_DIR]
# A Windows PROGRAM (.exe) runs under Wine, in the prefix named by WINEPREFIX.
set -eu

program=$1
helper_dir=${2:-}
runner=()
wine=false
case "$program" in
*.exe)
    [ -n "${WINEPREFIX:-}" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
    runner=(wine)
    wine=true
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/xvfb.sh
. "$here/../../scripts/xvfb.sh"

# Extra files to show when a test fails.
failure_logs=()

fail() {
    echo "FAIL: $*" >&2
    for f in "${failure_logs[@]+"${failure_logs[@]}"}"; do
        if [ -s "$f" ]; then
            echo "--- $f:" >&2
            cat "$f" >&2
        fi
    done
    for f in stdout stderr; do
        if [ -s "$work/$f" ]; then
            echo "--- program $f:" >&2
            cat "$work/$f" >&2
        fi
    done
    exit 1
}

work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
    fi
    # Wine's helper processes hold on to this X server; end them with it, and
    # wait until the server is gone: a later test's process that reached the
    # dying server would be killed along with it.
    if $wine; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    rm -rf "$work"
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# launch [ARG]...: starts the program in the background with its output kept.
launch() {
    "${runner[@]+"${runner[@]}"}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
}

# find_window: waits for the program's window and sets window_id.
find_window() {
    window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simple example$' | head -n1) ||
        fail "no window titled \"Simple example\" appeared"
}

# wait_for_exit EXPECTED_STATUS: waits for the program to end.
wait_for_exit() {
    local tries=0 status=0
    while kill -0 "$app_pid" 2>/dev/null; do
        [ "$tries" -lt 600 ] || fail "the program did not end"
        tries=$((tries + 1))
        sleep 0.1
    done
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# wait_for_frames: returns once three different pictures have been presented.
# The third must come from a pass whose event poll began after every input sent
# before the call, so the program has seen that input.
wait_for_frames() {
    local seen=" " count=0 tries=0 picture
    while [ "$count" -lt 3 ]; do
        [ "$tries" -lt 2000 ] || fail "the picture stopped changing"
        tries=$((tries + 1))
        picture=$(xwd -silent -id "$window_id" | md5sum | cut -c1-32) ||
            fail "the window went away"
        case "$seen" in
        *" $picture "*) ;;
        *)
            seen="$seen$picture "
            count=$((count + 1))
            ;;
        esac
    done
}

# press KEYS...: focuses the window and sends real key events through XTEST.
press() {
    xdotool windowfocus --sync "$window_id"
    xdotool "$@"
}

expect_no_output() {
    [ ! -s "$work/stdout" ] || fail "unexpected standard output"
}
