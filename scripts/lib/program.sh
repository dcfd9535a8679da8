# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# program: runs the program on a private X server, natively or (for a .exe)
# under Wine, and drives it as a user would: its window, presented frames,
# keys, its exit status, its client area, pictures of it and its memory. The
# tests' harness; the scripts that show or measure the program (screenshot,
# animation, bench, soak) drive it with the same functions. A script sources
# this file alone: it sources what it builds on (Wine's lifecycle, the GLFW in
# use, a picture's geometry, the versions' facts).
# Sourcing it only defines; then start_script, and use_program PROGRAM names
# the program to run.

[ -z "${program_sourced:-}" ] || return 0
program_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/versions.sh
. "$(dirname "${BASH_SOURCE[0]}")/versions.sh"
# shellcheck source=scripts/lib/wine.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
# shellcheck source=scripts/lib/glfw.sh
. "$(dirname "${BASH_SOURCE[0]}")/glfw.sh"
# shellcheck source=scripts/lib/pictures.sh
. "$(dirname "${BASH_SOURCE[0]}")/pictures.sh"

# The window's title as the program sets it: the tests' one copy, which the
# Windows helpers are built with too (CMakeLists.txt). As a pattern, for
# xdotool's --name and sway's criteria: it alone, its characters literal.
window_title=$(<"$repo_root/tests/window-title.txt")
window_title_pattern="^$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$window_title")\$"

app_pid=
launch_arguments=()
window_id=
# The last input sent to the program (press): a failure after it names it.
last_input=
runner=()
wine=false
xvfb_pid=

# use_program PROGRAM: the program that launch starts. A Windows .exe runs
# under Wine, in the prefix named by WINEPREFIX, through start.exe, which
# waits for it and ends with its Windows exit code: wineserver kills the
# program's own Linux process (status 137) when the clean-up after its last
# thread (Mesa's) takes more than half a second. start.exe holds the program
# in a job that ends it when start.exe is killed, so TERM still ends both.
use_program() {
    program=$1
    case "$program" in
    *.exe)
        [ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: a .exe runs in a Wine prefix"
        use_wine_environment
        runner=(wine start /wait /b /unix)
        wine=true
        ;;
    *)
        runner=()
        wine=false
        ;;
    esac
    failure_logs+=("$work/stdout" "$work/stderr")
    on_exit end_program_and_server
    expect_glfw_under_test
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
    # Once it runs, its log holds only its search for a free display: it stays
    # in the work folder, but a later failure is not the X server's.
    failure_logs=("${failure_logs[@]/"$log"/}")
    DISPLAY=":$(head -n1 "$work/display")"
    # An X11 session, as a user's X11 session says it is one: GLFW 3.4 would
    # otherwise try Wayland first, and reach a compositor of the desktop the
    # tests were started from.
    export DISPLAY XDG_SESSION_TYPE=x11
    unset WAYLAND_DISPLAY
    on_exit end_program_and_server
    expect_glfw_under_test
}
xvfb_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start-up"
    [ -s "$work/display" ]
}
stop_xvfb() {
    stop_process "$xvfb_pid"
    xvfb_pid=
}

# launch [ARG]...: starts the program in the background; its standard output
# and error go to $work/stdout and $work/stderr.
launch() {
    last_input=
    launch_arguments=("$@")
    "${runner[@]+"${runner[@]}"}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
}

# collect_exit_status: sets exit_status to the status of the program, which
# has ended.
collect_exit_status() {
    exit_status=0
    wait "$app_pid" || exit_status=$?
    app_pid=
}

# stop_program: ends the program with TERM (KILL if it does not end) and
# sets exit_status.
stop_program() {
    stop_process "$app_pid"
    exit_status=$stopped_status
    app_pid=
}

# expect_running WHEN: fails, with the exit status, if the program has ended:
# after the last input sent to it, if any, which is then named, else WHEN.
expect_running() {
    kill -0 "$app_pid" 2>/dev/null && return 0
    collect_exit_status
    local cause=$1
    [ -z "$last_input" ] || cause="after $last_input, the last input sent to it"
    fail "the program ended (status $exit_status) $cause"
}

# find_window: waits for the program's window and sets window_id.
find_window() {
    window_id=
    wait_until "a visible window titled \"$window_title\"" window_shown
}
window_shown() {
    # Wine's start.exe now and then fails to start a program ("ShellExecuteEx
    # failed: Internal error", seen under load) where the next start works:
    # not yet, and start it again.
    if $wine && ! kill -0 "$app_pid" 2>/dev/null &&
        grep -q 'ShellExecuteEx failed: Internal error' "$work/stderr" 2>/dev/null; then
        collect_exit_status
        observed="Wine's start.exe failed to start it (internal error); started again"
        launch "${launch_arguments[@]+"${launch_arguments[@]}"}"
        return 1
    fi
    expect_running "before showing its window"
    window_id=$(xdotool search --onlyvisible --name "$window_title_pattern" 2>/dev/null || true)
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
    wait_for_pictures 3
}

# expect_going_on: the program has seen the input sent before the call and
# gone on: a fourth picture comes from a pass after the one that saw it, which
# would have been the last had that input ended the program.
expect_going_on() {
    wait_for_pictures 4
}

# wait_for_pictures COUNT: returns once COUNT different pictures have been
# presented.
wait_for_pictures() {
    pictures_seen=" "
    pictures_count=0
    wait_until "$1 different pictures in the window (the picture stopped changing)" \
        new_pictures "$1"
}
new_pictures() {
    local picture
    expect_running "before presenting $1 different pictures"
    observed="$pictures_count different pictures"
    # A window being reconfigured cannot be read for a moment: not yet.
    picture=$(xwd -silent -id "$window_id" 2>/dev/null | md5sum) || {
        observed="$observed, then xwd could not read window $window_id"
        return 1
    }
    picture=${picture%% *}
    case "$pictures_seen" in
    *" $picture "*) ;;
    *)
        pictures_seen="$pictures_seen$picture "
        pictures_count=$((pictures_count + 1))
        ;;
    esac
    [ "$pictures_count" -ge "$1" ]
}

# press XDOTOOL_ARG...: focuses the window and sends real key events (XTEST).
press() {
    wait_until "window $window_id to have the keyboard focus" window_focused
    last_input="$*"
    xdotool "$@"
}
window_focused() {
    expect_running "before taking the keyboard focus"
    has_focus "$window_id" ask
}

# has_focus WINDOW [ask]: for wait_until: WINDOW has the X keyboard focus;
# with "ask", asks for it first, as a click would.
has_focus() {
    [ "${2:-}" != ask ] || xdotool windowfocus "$1" 2>/dev/null || true
    observed="the focus on window $(xdotool getwindowfocus 2>/dev/null || echo none)"
    [ "$observed" = "the focus on window $1" ]
}

# system_close_keys: the key combinations that the system the program runs on
# makes a request to close its window (scripts/lib/versions.sh): Windows' for
# a .exe under Wine, X11's otherwise.
system_close_keys() {
    if $wine; then
        echo "${system_close_keys[windows]}"
    else
        echo "${system_close_keys[x11]}"
    fi
}

# wait_for_exit EXPECTED_STATUS: waits for the program to end.
wait_for_exit() {
    wait_until "the program to end" program_ended
    collect_exit_status
    [ "$exit_status" -eq "$1" ] || fail "exit status: expected $1, observed $exit_status"
}
program_ended() {
    observed="the program still running${last_input:+ after $last_input}"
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

# read_client_size: sets client_size to the window's client area,
# WIDTHxHEIGHT; false, with the reason in `observed`, when it cannot be read.
read_client_size() {
    local info
    info=$(xwininfo -id "$window_id" 2>&1) || {
        observed="xwininfo could not read window $window_id: $info"
        return 1
    }
    client_size=$(awk '$1 == "Width:" { w = $2 } $1 == "Height:" { h = $2 }
        END { print w "x" h }' <<<"$info")
}

# expect_client_size WIDTHxHEIGHT [WHEN]
expect_client_size() {
    read_client_size || fail "client area${2:+ $2}: expected $1, observed: $observed"
    [ "$client_size" = "$1" ] || fail "client area${2:+ $2}: expected $1, observed $client_size"
}

# client_size_is WIDTHxHEIGHT: for wait_until.
client_size_is() {
    expect_running "while its window should become $1"
    read_client_size || return 1
    observed=$client_size
    [ "$client_size" = "$1" ]
}

# capture_window FILE: the window's client area, as the X server holds it.
capture_window() {
    import -window "$window_id" "$1"
}

# expect_window_fills WIDTHxHEIGHT: the client area has that size and, once
# the program has presented frames at it, its picture fills it.
expect_window_fills() {
    expect_client_size "$1"
    wait_for_frames
    expect_picture_fills "$1" capture_window
}

# expect_picture_fills WIDTHxHEIGHT CAPTURE...: CAPTURE writes a picture to
# $work/picture.png; looks at up to 10 different pictures until one shows the
# triangle filling a WIDTHxHEIGHT window (near edge-on frames do not count)
# and passes picture_also, which a test may define to ask more of the same
# picture.
picture_also() {
    return 0
}
expect_picture_fills() {
    local size=$1
    shift
    local expected="the triangle's box: y 0 to $((${size#*x} - 1)), centred on x $((${size%x*} / 2))"
    fill_signatures=" "
    fill_count=0
    wait_until "one of 10 different pictures to fill $size ($expected)" \
        captured_picture_fills "$size" "$@"
}
captured_picture_fills() {
    local size=$1
    shift
    expect_running "while its picture should fill $size"
    # A window being reconfigured cannot be read for a moment: not yet.
    "$@" "$work/picture.png" 2>"$work/capture.log" || {
        observed="taking a picture ($*) failed: $(cat "$work/capture.log")"
        return 1
    }
    picture_fills "$work/picture.png" "$size" && picture_also "$work/picture.png" && return 0
    [[ $fill_signatures == *" $picture_signature "* ]] && return 1
    fill_signatures+="$picture_signature "
    fill_count=$((fill_count + 1))
    [ "$fill_count" -lt 10 ] || fail "none of 10 different pictures fills $size; the last: $observed"
    return 1
}

# memory_kib FIELD: a memory figure of the running program, in KiB
# (FIELD: VmRSS for now, VmHWM for the peak).
memory_kib() {
    awk -v field="$1:" '$1 == field { print $2 }' "/proc/$app_pid/status"
}

end_program_and_server() {
    stop_program
    if $wine; then
        stop_wine
    fi
    stop_xvfb
}
