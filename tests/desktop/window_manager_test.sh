#!/bin/bash
# Under a real window manager: a decorated 800 x 600 window that is never full
# screen by itself; resize and maximize requests; full screen, minimize and
# restore with the picture filling whatever size the window gets; the
# manager's close and Escape end the program with 0 and no output.
# Usage: window_manager_test.sh openbox|icewm PROGRAM
set -euo pipefail
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
manager=$1
use_program "$2"

# The client area each manager gives the window after another client's resize
# request to 1000 x 700, after a maximize request, and in full screen, as
# measured. Openbox keeps the size hints' 800 x 600 even in full screen; IceWM
# honours resize requests despite them.
case "$manager" in
openbox) after_resize=800x600 after_maximize=800x600 in_fullscreen=800x600 ;;
icewm) after_resize=1000x700 after_maximize=800x600 in_fullscreen=1024x768 ;;
*) fail "window manager: expected openbox or icewm, observed $manager" ;;
esac

# window_property NAME: the window's property, as xprop prints it.
window_property() {
    xprop -id "$window_id" "$1"
}
frame_set() {
    observed=$(window_property _NET_FRAME_EXTENTS)
    [[ $observed == *=* ]]
}

# window_state: the window's _NET_WM_STATE, WM_STATE and map state.
window_state() {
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

# settle: a request after the others that the manager always grants (keep
# above, then not). Once it shows, the manager has handled every request
# sent before.
settle() {
    wmctrl -i -r "$window_id" -b add,above
    wait_until "$manager to keep the window above" state_has ABOVE
    wmctrl -i -r "$window_id" -b remove,above
    wait_until "$manager to stop keeping the window above" state_lacks ABOVE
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

for request in "wmctrl -i -r $window_id -e 0,-1,-1,1000,700" \
    "xdotool windowsize $window_id 1000 700"; do
    $request
    settle
    expect_client_size "$after_resize" "after \"$request\""
    expect_window_fills "$after_resize"
    xdotool windowsize "$window_id" 800 600
    settle
done

wmctrl -i -r "$window_id" -b add,maximized_vert,maximized_horz
settle
expect_client_size "$after_maximize" "after a maximize request"
wmctrl -i -r "$window_id" -b remove,maximized_vert,maximized_horz

wmctrl -i -r "$window_id" -b add,fullscreen
wait_until "full screen" state_has FULLSCREEN
wait_until "the full screen client area $in_fullscreen" client_size_is "$in_fullscreen"
expect_window_fills "$in_fullscreen"
wmctrl -i -r "$window_id" -b remove,fullscreen
wait_until "full screen to end" state_lacks FULLSCREEN
wait_until "the client area 800x600 again" client_size_is 800x600
expect_window_fills 800x600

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
