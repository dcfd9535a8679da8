#!/bin/bash
# The Wayland build of the library under sway's headless backend, started
# once: sway tiles the window to the whole output, whatever size it asked
# for; the picture fills it, and the desktop's colour does not show through
# the background anywhere. Sway's own close (its kill command) ends the
# program with 0 and no output.
# Usage: sway_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the Wayland build)
set -euo pipefail
# shellcheck source=../../scripts/lib/desktop.sh
. "$(dirname "$0")/../../scripts/lib/desktop.sh"
start_script
use_program "$1"
use_wayland_library
start_sway

# window_rect: where sway shows the window, as "X,Y WIDTHxHEIGHT" (grim's -g).
window_rect() {
    swaymsg -t get_tree |
        jq -r '.. | objects | select(.name? == "Simple example") | .rect |
            "\(.x),\(.y) \(.width)x\(.height)"'
}
window_shown() {
    expect_running "before sway showed its window"
    observed=$(window_rect)
    [ -n "$observed" ]
}
capture_window() {
    grim -g "$rect" "$1"
}
# picture_also PICTURE: the picture that fills the window is opaque too: no
# pixel has the desktop's colour. Until the program has drawn at the size
# sway gave, the desktop shows around its last frame: not yet.
picture_also() {
    opaque_on_desktop "$1"
}

launch
wait_until "sway to show a window titled \"Simple example\"" window_shown
rect=$observed
expect_picture_fills "${rect#* }" capture_window
swaymsg '[title="^Simple example$"] kill' >/dev/null
wait_for_exit 0
expect_no_output
