#!/bin/bash
# The Wayland build of the library under sway's headless backend, started
# once: sway tiles the window to the whole output, whatever size it asked
# for; the picture fills it, and the desktop's colour does not show through
# the background anywhere. Sway floats a window whose size it sees fixed when
# it maps it (whether it does is a race with the library's first commits) and
# gives it a title bar, so it is told to tile this one without a border, and
# only the window's content is read. Sway's own close (its kill command) ends the
# program with 0 and no output.
# Usage: sway_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the Wayland build)
set -euo pipefail
# shellcheck source=../../scripts/lib/desktop.sh
. "$(dirname "$0")/../../scripts/lib/desktop.sh"
start_script
use_program "$1"
use_wayland_library
criteria="[title=\"$window_title_pattern\"]"
start_sway "for_window $criteria floating disable, border none"

# window_rect: where sway shows the tiled window's content, as "X,Y
# WIDTHxHEIGHT" (grim's -g); empty while it has no tiled window of that title.
window_rect() {
    swaymsg -t get_tree |
        jq -r --arg title "$window_title" '.. | objects | select(.name? == $title and .type == "con") |
            "\(.rect.x + .window_rect.x),\(.rect.y + .window_rect.y) \(.window_rect.width)x\(.window_rect.height)"'
}
tiled_window_shown() {
    expect_running "before sway showed its window"
    observed=$(window_rect)
    [ -n "$observed" ]
}
capture_tiled_window() {
    grim -g "$rect" "$1"
}
# picture_also PICTURE: the picture that fills the window is opaque too: no
# pixel has the desktop's colour. Until the program has drawn at the size
# sway gave, the desktop shows around its last frame: not yet.
picture_also() {
    opaque_on_desktop "$1"
}

launch
wait_until "sway to show a window titled \"$window_title\", tiled" tiled_window_shown
rect=$observed
expect_picture_fills "${rect#* }" capture_tiled_window
swaymsg "$criteria kill" >/dev/null
wait_for_exit 0
expect_no_output
