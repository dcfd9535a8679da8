#!/bin/bash
# The window: its title, client area, fixed size and close protocol.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
start_xvfb

launch
find_window
geometry=$(xwininfo -id "$window_id")
grep -q '^ *Width: 800$' <<<"$geometry" || fail "client area is not 800 wide: $geometry"
grep -q '^ *Height: 600$' <<<"$geometry" || fail "client area is not 600 high: $geometry"
grep -q 'Map State: IsViewable' <<<"$geometry" || fail "window is not shown"

[ "$(xdotool getwindowname "$window_id")" = "Simple example" ] || fail "wrong title"
hints=$(xprop -id "$window_id" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 800 by 600' <<<"$hints" || fail "no minimum size: $hints"
grep -q 'program specified maximum size: 800 by 600' <<<"$hints" || fail "no maximum size: $hints"
xprop -id "$window_id" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
    fail "the window does not take close requests"
xprop -id "$window_id" _NET_WM_STATE | grep -q FULLSCREEN && fail "window is full screen"

# Not black: the triangle is drawn and presented.
wait_for_frames
press key Escape
wait_for_exit 0
expect_no_output
