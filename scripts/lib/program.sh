# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# program: runs the program on a private X server, natively or (for a .exe)
# under Wine, and drives it as a user would: its window, presented frames,
# keys, its exit status, and whether its picture fills the window it has.
# The tests' harness; the scripts that show or measure the program
# (screenshot, animation, bench, soak) drive it with the same functions.
# Sourcing it only defines; then start_script, and use_program PROGRAM names
# the program to run.
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/versions.sh
. "$(dirname "${BASH_SOURCE[0]}")/versions.sh"

app_pid=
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

# use_wine_environment: Wine quiet, without the .NET and HTML installers, and
# without XInput where that Wine's needs it (scripts/lib/versions.sh).
# Without TMPDIR: Debian's Wine 10.0 aborts every process (wineboot,
# wineserver -k, the program) with "free(): invalid pointer" while it is set
# and /run/user/UID is missing: its search for the server's folder frees the
# variable's own string. Wine then keeps that folder in /tmp, and
# remove_wine_prefix removes it.
use_wine_environment() {
    local disabled=mscoree,mshtml
    if wine_without_xinput; then
        disabled+=,xinput1_1,xinput1_2,xinput1_3,xinput1_4,xinput9_1_0
    fi
    export WINEDEBUG=-all WINEDLLOVERRIDES="$disabled="
    unset TMPDIR
    # A program finds its DLLs beside it, as on Windows, not on a path of ours.
    unset WINEPATH
}

# wine_without_xinput: whether the Wine here needs XInput off
# (scripts/lib/versions.sh): one before wine_xinput_safe_from, or one whose
# version it does not tell.
wine_without_xinput() {
    local major
    major=$(wine --version 2>/dev/null || true)
    major=${major#wine-}
    major=${major%%.*}
    ! [[ $major =~ ^[0-9]+$ ]] || [ "$major" -lt "$wine_xinput_safe_from" ]
}

# stop_wine: ends Wine's processes and waits (at most 30 s) until its server
# is gone: a later process that reached the dying server would be killed
# along with it.
stop_wine() {
    wineserver -k 2>/dev/null || true
    timeout --kill-after=5 30 wineserver -w 2>/dev/null || true
}

# remove_wine_prefix: ends Wine's processes, then removes the prefix and its
# server's folder, which Wine keeps outside it: server-DEV-INO (the prefix's
# device and inode) in /tmp/wine-XXXXXX, a folder of the prefix's own named
# in its file "wineserver" (Debian), in /run/user/UID/wine (Debian, when that
# exists) or in /tmp/.wine-UID (Wine's own builds).
remove_wine_prefix() {
    [ -d "$WINEPREFIX" ] || return 0
    stop_wine
    local dev ino folder own uid
    read -r dev ino < <(stat -L -c '%d %i' "$WINEPREFIX")
    folder=$(printf 'server-%x-%x' "$dev" "$ino")
    own=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
    uid=$(id -u)
    if [[ $own =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "/tmp/$own"
    fi
    rm -rf "/run/user/$uid/wine/$folder" "/tmp/.wine-$uid/$folder" "$WINEPREFIX"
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
    wait_until "a visible window titled \"Simple example\"" window_shown
}
window_shown() {
    expect_running "before showing its window"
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

# picture_fills PICTURE WIDTHxHEIGHT: whether PICTURE has that size and the
# triangle's geometry at it: apex on the top edge, base on the bottom edge,
# centred across. The turning angle is unknown, so the width is not checked,
# and near edge-on frames, too thin to tell, do not count. Sets `observed`,
# and `picture_signature` to a hash of its pixels.
picture_fills() {
    local picture width height box_width box_height left top right bottom
    # The box around every pixel that is not black; the border keeps a
    # triangle touching a corner from being taken for the background. An
    # all-black picture draws a warning, which is not an error.
    picture=$(convert "$1" -bordercolor black -border 1 -fuzz 4% -format '%w %h %@ %#' info: \
        2>"$work/convert.log") || fail "reading the picture $1: $(cat "$work/convert.log")"
    IFS=' x+' read -r width height box_width box_height left top picture_signature <<<"$picture"
    width=$((width - 2))
    height=$((height - 2))
    [ "${width}x$height" = "$2" ] || {
        observed="a ${width}x$height picture"
        return 1
    }
    if [ "$box_width" -le 0 ] || [ "$box_height" -le 0 ]; then
        observed="an all-black picture"
        return 1
    fi
    left=$((left - 1))
    top=$((top - 1))
    right=$((left + box_width - 1))
    bottom=$((top + box_height - 1))
    observed="the triangle's box: x $left to $right, y $top to $bottom in a $2 picture"
    if [ "$box_width" -lt $((width / 4)) ]; then
        observed="$observed (near edge-on)"
        return 1
    fi
    [ "$top" -le 3 ] && [ "$bottom" -ge $((height - 3)) ] &&
        [ $((left + right - width + 1)) -ge -4 ] && [ $((left + right - width + 1)) -le 4 ]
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

# use_wayland_library: the program loads a GLFW with its Wayland code: the
# installed library where that has it, else the Wayland build unpacked by
# tests/desktop/wayland_library.sh (GLFW_WAYLAND_LIBRARY names its folder).
use_wayland_library() {
    if [ -f "${GLFW_WAYLAND_LIBRARY:-}/libglfw.so.3" ]; then
        export LD_LIBRARY_PATH=$GLFW_WAYLAND_LIBRARY
    fi
    glfw_has_wayland || fail "GLFW with Wayland: expected \"Wayland\" in the library's version," \
        "observed \"$(glfw_version)\" (GLFW_WAYLAND_LIBRARY: \"${GLFW_WAYLAND_LIBRARY:-}\")"
    expect_glfw_under_test
}

# expect_glfw_under_test: where a run names the GLFW under test
# (TEST_GLFW_VERSION, as glfw_version reports it: scripts/test-glfw-testing.sh),
# the library loaded here is that one. Checked where a test names its program
# or starts its X server, and again where it changes the library's path.
expect_glfw_under_test() {
    [ -n "${TEST_GLFW_VERSION:-}" ] || return 0
    local loaded
    loaded=$(glfw_version)
    [ "$loaded" = "$TEST_GLFW_VERSION" ] || fail "the GLFW loaded: expected \"$TEST_GLFW_VERSION\"," \
        "observed \"$loaded\" (LD_LIBRARY_PATH: \"${LD_LIBRARY_PATH:-}\")"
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

# The GLFW in use, and its facts (scripts/lib/versions.sh).

# The tests' helpers (CTest sets TEST_HELPERS; by hand, the dev build's).
: "${TEST_HELPERS:=$repo_root/build/dev/tests}"

# glfw_version: the version string of the GLFW that a program loads here,
# LD_LIBRARY_PATH included, e.g. "3.4.0 Wayland X11 GLX ...".
glfw_version() {
    "$TEST_HELPERS/glfw_version" || fail "glfw_version (in TEST_HELPERS, $TEST_HELPERS) failed"
}

# glfw_series: "3.3", "3.4" or "3.5", of the GLFW that a program loads here.
glfw_series() {
    local version
    version=$(glfw_version)
    version=${version%% *}
    echo "${version%.*}"
}

# glfw_has_wayland: whether that library has GLFW's Wayland code in it.
glfw_has_wayland() {
    [[ " $(glfw_version) " == *" Wayland "* ]]
}

# glfw_fact TABLE [CASE]: TABLE's entry (scripts/lib/versions.sh) for the
# library in use, and CASE; a version it has no entry for stops the test: a
# new version is measured, not guessed.
glfw_fact() {
    local -n table=$1
    local series key
    series=$(glfw_series)
    key=$series${2:+ $2}
    [ -n "${table[$key]+set}" ] ||
        fail "GLFW $series${2:+ for \"$2\"}: no entry in $1 (scripts/lib/versions.sh); measure it"
    echo "${table[$key]}"
}

# wayland_package: the package of GLFW's Wayland code for the library in use;
# empty: that library has it.
wayland_package() {
    glfw_fact glfw_wayland_package
}

# fatal_line CASE [DISPLAY]: the line that the library in use prints for CASE.
fatal_line() {
    local format
    format=$(glfw_fact glfw_fatal_line "$1")
    # shellcheck disable=SC2059 # the table holds the format
    printf "$format" "${2:-}"
}
