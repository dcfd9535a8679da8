# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# program: runs the program on a private X server, natively or (for a .exe)
# under Wine, and drives it as a user would: its window, presented frames,
# keys, its exit status. Tests and scripts alike use it.
# Sourced; then use_program PROGRAM names the program to run.
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

work=$(mktemp -d)
app_pid=
window_id=
runner=()
wine=false
xvfb_pid=

# use_program PROGRAM: the program that launch starts. A Windows .exe runs
# under Wine, in the prefix named by WINEPREFIX.
use_program() {
    program=$1
    case "$program" in
    *.exe)
        [ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: a .exe runs in a Wine prefix"
        use_wine_environment
        runner=(wine)
        wine=true
        ;;
    *)
        runner=()
        wine=false
        ;;
    esac
}

# use_wine_environment: Wine quiet, without the .NET and HTML installers, and
# with its server's files in the prefix's folder, which is removed with it.
use_wine_environment() {
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    export TMPDIR="$WINEPREFIX.tmp"
    mkdir -p "$TMPDIR"
}

# stop_wine: ends Wine's processes and waits until its server is gone: a later
# process that reached the dying server would be killed along with it.
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# start_xvfb [XVFB_ARG]...: a private Xvfb with a 24-bit 1024 x 768 screen,
# stopped at exit; DISPLAY points at it.
start_xvfb() {
    local log=$work/xvfb.log
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$work/display" 2>"$log" &
    xvfb_pid=$!
    failure_logs+=("$log")
    wait_until "Xvfb to start" xvfb_ready
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}
xvfb_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start-up"
    [ -s "$work/display" ]
}
stop_xvfb() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# launch [ARG]...: starts the program in the background; its standard output
# and error go to $work/stdout and $work/stderr.
launch() {
    "${runner[@]+"${runner[@]}"}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
}

# program_status: the exit status of the program, once it has ended.
program_status() {
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    echo "$status"
}

# find_window: waits for the program's window and sets window_id.
find_window() {
    window_id=
    wait_until "a visible window titled \"Simple example\"" window_shown
}
window_shown() {
    if ! kill -0 "$app_pid" 2>/dev/null; then
        fail "the program ended (status $(program_status)) before showing its window"
    fi
    window_id=$(xdotool search --onlyvisible --name '^Simple example$' 2>/dev/null || true)
    window_id=${window_id%%$'\n'*}
    [ -z "$window_id" ] || return 0
    observed="visible windows titled: $(visible_window_titles)"
    return 1
}
visible_window_titles() {
    local id titles=()
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null || true); do
        titles+=("\"$(xdotool getwindowname "$id" 2>/dev/null || true)\"")
    done
    echo "${titles[*]:-none}"
}

# wait_for_frames: returns once three different pictures have been presented.
# The third comes from a pass whose event poll began after every input sent
# before the call, so the program has seen that input.
wait_for_frames() {
    pictures_seen=" "
    pictures_count=0
    wait_until "three different pictures in the window (the picture stopped changing)" \
        third_new_picture
}
third_new_picture() {
    local picture
    picture=$(xwd -silent -id "$window_id" 2>/dev/null | md5sum) ||
        fail "the window went away (xwd could not read window $window_id)"
    picture=${picture%% *}
    observed="$pictures_count different pictures"
    case "$pictures_seen" in
    *" $picture "*) ;;
    *)
        pictures_seen="$pictures_seen$picture "
        pictures_count=$((pictures_count + 1))
        ;;
    esac
    [ "$pictures_count" -ge 3 ]
}

# press XDOTOOL_ARG...: focuses the window and sends real key events (XTEST).
press() {
    xdotool windowfocus --sync "$window_id"
    xdotool "$@"
}

# wait_for_exit EXPECTED_STATUS: waits for the program to end.
wait_for_exit() {
    wait_until "the program to end" program_ended
    local status
    status=$(program_status)
    [ "$status" -eq "$1" ] || fail "exit status: expected $1, observed $status"
}
program_ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}

expect_no_output() {
    [ ! -s "$work/stdout" ] || fail "standard output: expected nothing, observed:
$(cat "$work/stdout")"
}

# end_with_escape: Escape ends the program with status 0 and no output.
end_with_escape() {
    press key Escape
    wait_for_exit 0
    expect_no_output
}

# memory_kib FIELD: a memory figure of the running program, in KiB
# (FIELD: VmRSS for now, VmHWM for the peak).
memory_kib() {
    awk -v field="$1:" '$1 == field { print $2 }' "/proc/$app_pid/status"
}

end_program_and_server() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if $wine; then
        stop_wine
    fi
    stop_xvfb
    rm -rf "$work"
}
on_exit end_program_and_server

failure_logs+=("$work/stdout" "$work/stderr")
