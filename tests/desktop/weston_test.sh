#!/bin/bash
# Under weston, started once (on a private Xvfb, for its seat): the X11 build
# through XWayland and the same program natively on Wayland each start, draw
# and end with Escape typed on weston's keyboard, with status 0 and no output.
# (When the compositor goes away while the program starts, GLFW on Wayland,
# 3.3.8 and 3.4, sometimes spins in its event poll instead of reporting a
# close: the README's known limits.)
# Usage: weston_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the Wayland build)
set -euo pipefail
# shellcheck source=../../scripts/lib/desktop.sh
. "$(dirname "$0")/../../scripts/lib/desktop.sh"
start_script
use_program "$1"
start_weston

# x_window_focused: XWayland's keyboard focus is on the program's window.
x_window_focused() {
    expect_running "before taking the keyboard focus"
    has_focus "$window_id"
}
# Presented frames show in the protocol log as buffers attached to the
# window's own surface, the one given an xdg_surface: the frame GLFW or
# libdecor draws, and the cursor, have surfaces of their own. libwayland 1.23
# writes "#" where older versions write "@".
frames_attached() {
    expect_running "before presenting three frames"
    local surface
    surface=$(sed -n '/get_xdg_surface(/{s/.*, \(wl_surface[@#][0-9]*\)).*/\1/p;q}' "$work/stderr")
    observed="no xdg_surface yet"
    [ -n "$surface" ] || return 1
    observed="$(grep -cF "$surface.attach(wl_buffer" "$work/stderr" || true) buffers attached to $surface"
    [ "${observed%% *}" -ge 3 ]
}
# keyboard_entered: the keyboard's latest enter or leave is an enter.
keyboard_entered() {
    expect_running "before having the keyboard"
    observed=$(grep -o 'wl_keyboard[@#][0-9]*\.\(enter\|leave\)' "$work/stderr" | tail -n1 || true)
    observed=${observed:-no wl_keyboard.enter}
    [[ $observed == *.enter ]]
}

# X11 through XWayland, as in a user's X11 session: GLFW 3.4, which has both
# in one library, would take Wayland otherwise.
export XDG_SESSION_TYPE=x11
launch
find_window
wait_for_frames
wait_until "window $window_id to have the keyboard focus (weston gives it to a new window)" \
    x_window_focused
type_on_seat key Escape
wait_for_exit 0
expect_no_output

use_wayland_library
unset DISPLAY
export XDG_SESSION_TYPE=wayland
export WAYLAND_DEBUG=client
launch
wait_until "three frames presented (buffers attached to the window's surface in the protocol log)" \
    frames_attached
wait_until "the window to have the keyboard (wl_keyboard.enter in the protocol log)" keyboard_entered
type_on_seat key Escape
wait_for_exit 0
expect_no_output
