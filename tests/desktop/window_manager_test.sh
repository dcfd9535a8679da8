#!/bin/bash
# Under a real window manager: a decorated window with an 800 x 600 client
# area that never asks for full screen. Whatever size the manager then gives
# it (after another client's resize requests, a maximize request, full screen
# and back), the picture fills it; minimize and restore keep it drawing; the
# manager's close and Escape end the program with 0 and no output. Which size
# the manager grants is its own policy, and not asserted here.
# Usage: window_manager_test.sh openbox|icewm PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/desktop.sh
. "$(dirname "$0")/../../scripts/lib/desktop.sh"
start_script
manager=$1
use_program "$2"

# window_property NAME: the window's property, as xprop prints it.
window_property() {
    xprop -id "$window_id" "$1"
}
frame_set() {
    expect_running "before $manager framed its window"
    observed=$(window_property _NET_FRAME_EXTENTS)
    [[ $observed == *=* ]]
}

# window_state: the window's _NET_WM_STATE, WM_STATE and map state.
window_state() {
    expect_running "while $manager changed its window's state"
    echo "$(window_property _NET_WM_STATE) $(window_property WM_STATE | grep 'window state')" \
        "$(xwininfo -id "$window_id" | grep 'Map State')"
}
# state_has PATTERN, state_lacks PATTERN: for wait_until.
state_has() {
    observed=$(window_state)
    # shellcheck disable=SC2053 # a pattern
    [[ $observed == *$1* ]]
}
state_lacks() {
    observed=$(window_state)
    # shellcheck disable=SC2053 # a pattern
    [[ $observed != *$1* ]]
}

# settle: a request after the others that the manager always grants and
# that changes neither size nor stacking (left out of pagers, then not; "keep
# above" would put IceWM's task bar over a full-screen window once undone).
# Once it shows, the manager has handled every request sent before.
settle() {
    wmctrl -i -r "$window_id" -b add,skip_pager
    wait_until "$manager to leave the window out of pagers" state_has SKIP_PAGER
    wmctrl -i -r "$window_id" -b remove,skip_pager
    wait_until "$manager to show the window in pagers again" state_lacks SKIP_PAGER
}

start_xvfb
start_window_manager "$manager"
launch
find_window
wait_until "$manager to manage the window (_NET_FRAME_EXTENTS set)" frame_set
state=$(window_property _NET_WM_STATE)
[[ $state != *FULLSCREEN* ]] || fail "window state: expected not full screen, observed $state"
extents=$(window_property _NET_FRAME_EXTENTS)
[[ $extents =~ =\ [0-9]+,\ [0-9]+,\ ([0-9]+), ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] ||
    fail "frame: expected a title bar (_NET_FRAME_EXTENTS with a top > 0), observed $extents"
expect_window_fills 800x600

# fills_given_size WHAT: once the manager has handled every request, the
# picture fills the client area it gave the window, whatever its size.
fills_given_size() {
    settle
    read_client_size || fail "client area $1: $observed"
    expect_window_fills "$client_size"
}

for request in "wmctrl -i -r $window_id -e 0,-1,-1,1000,700" \
    "xdotool windowsize $window_id 1000 700" \
    "wmctrl -i -r $window_id -b add,maximized_vert,maximized_horz"; do
    $request
    fills_given_size "after \"$request\""
    wmctrl -i -r "$window_id" -b remove,maximized_vert,maximized_horz
    xdotool windowsize "$window_id" 800 600
    fills_given_size "after a resize request back to 800x600"
done

wmctrl -i -r "$window_id" -b add,fullscreen
wait_until "full screen" state_has FULLSCREEN
fills_given_size "in full screen"
wmctrl -i -r "$window_id" -b remove,fullscreen
wait_until "full screen to end" state_lacks FULLSCREEN
fills_given_size "after full screen"

xdotool windowminimize "$window_id"
wait_until "the window to be minimized" state_has Iconic
wmctrl -i -a "$window_id"
wait_until "the window to be restored" state_has "Normal*IsViewable"
wait_for_frames
end_with_escape

launch
find_window
wait_for_frames
wmctrl -i -c "$window_id"
wait_for_exit 0
expect_no_output
