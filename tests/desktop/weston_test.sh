#!/bin/bash
# Under weston's headless backend, started once: the X11 build through
# XWayland starts, draws and ends with Escape; the Wayland build of the same
# library presents frames without a word. Weston has no way to close a window
# from outside, so that run ends with a signal. (When the compositor goes
# away, the Wayland build of GLFW 3.3.8 sometimes spins in its event poll
# instead of reporting a close: the README's known limits.)
# Usage: weston_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the Wayland build)
set -euo pipefail
# shellcheck source=../lib/desktop.sh
. "$(dirname "$0")/../lib/desktop.sh"
use_program "$1"
start_weston

# X11 through XWayland, as in a user's X11 session: GLFW 3.4, which has both
# in one library, would take Wayland otherwise.
export XDG_SESSION_TYPE=x11
launch
find_window
wait_for_frames
# Weston gives an X window the keyboard only from a seat with a keyboard,
# which the headless backend has not: the press is sent to the window instead.
xdotool keydown --window "$window_id" Escape 2>"$work/xdotool.log" ||
    fail "sending Escape to window $window_id: $(cat "$work/xdotool.log")"
wait_for_exit 0
expect_no_output

# Presented frames show in the protocol log as buffers attached to the surface.
frames_attached() {
    expect_running "before presenting three frames"
    observed="$(grep -c 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/stderr" || true) buffers attached"
    [ "${observed%% *}" -ge 3 ]
}
use_wayland_library
unset DISPLAY
export XDG_SESSION_TYPE=wayland
export WAYLAND_DEBUG=client
launch
wait_until "three frames presented (wl_surface.attach in the protocol log)" frames_attached
expect_no_output
stop_program
[ "$exit_status" -eq 143 ] ||
    fail "exit status: expected 143 (ended by the TERM sent to it), observed $exit_status"
