#!/bin/bash
# GLFW's Wayland code under sway's headless backend, with the
# window floating and drawing its own frame (client-side decorations), as on
# a desktop without server-side frames (GNOME): made full screen and back, it
# is again the size it asked for, 800 x 600 inside its frame, and the picture
# fills that. The frame is the library's (GLFW 3.3 draws its own; 3.4 has
# libdecor's plugin draw it), so its size is read from the window as first
# shown: a title bar above, equal borders (or none) on the other sides. With
# 3.4 the frame is libdecor's cairo plugin's (scripts/lib/versions.sh says why
# not the GTK plugin's).
# Usage: sway_restore_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the Wayland build)
set -euo pipefail
# shellcheck source=../../scripts/lib/desktop.sh
. "$(dirname "$0")/../../scripts/lib/desktop.sh"
start_script
use_program "$1"
use_wayland_library
use_frame_plugin
criteria="[title=\"$window_title_pattern\"]"
start_sway "for_window $criteria floating enable, border csd"

# read_window: sets kind, border, full_screen, origin (X,Y) and size (WxH)
# from sway's tree; false, with `observed` saying why, when it has no window.
read_window() {
    local node
    node=$(swaymsg -t get_tree | jq -r --arg title "$window_title" '.. | objects | select(.name? == $title) |
        "\(.type) \(.border) \(.fullscreen_mode) \(.rect.x),\(.rect.y) \(.rect.width)x\(.rect.height)"')
    [ -n "$node" ] || {
        observed="no window titled \"$window_title\" in sway's tree"
        return 1
    }
    read -r kind border full_screen origin size <<<"$node"
    observed="$kind, border $border, full screen $full_screen, $size at $origin"
}
shown_floating() {
    expect_running "before sway showed its window"
    read_window && [ "$kind" = floating_con ] && [ "$border" = csd ] && [ "$full_screen" = 0 ]
}

# content_at: sets `content`, the client area inside the frame (grim's -g).
content_at() {
    local x=${origin%,*} y=${origin#*,}
    content="$((x + side)),$((y + top)) 800x600"
}
capture_content() {
    grim -g "$content" "$1"
}
# picture_also PICTURE: the client area is opaque: no pixel has the desktop's
# colour.
picture_also() {
    opaque_on_desktop "$1"
}

# triangle_rows PICTURE: how many rows the triangle spans (its saturated
# colours; the frames are grey).
triangle_rows() {
    local box
    box=$(convert "$1" -colorspace HSL -channel G -separate +channel -threshold 50% \
        -bordercolor black -border 1 -format '%@' info:)
    box=${box%%+*}
    echo "${box#*x}"
}
# drawn_full_screen: sway has made the window full screen and the program
# has drawn at the new size (the triangle taller than 600 rows on the output).
drawn_full_screen() {
    expect_running "in full screen"
    read_window && [ "$full_screen" = 1 ] || return 1
    grim "$work/output.png" 2>"$work/grim.log" || {
        observed="$observed; grim: $(cat "$work/grim.log")"
        return 1
    }
    local rows
    rows=$(triangle_rows "$work/output.png")
    observed="$observed; the triangle $rows rows tall on the output"
    [ "$rows" -gt 600 ]
}
# restored_and_filled: the window is floating again at its size as first shown,
# and the picture fills the client area inside its frame. Until the program
# has drawn at that size, what the client area shows does not fill it: not yet.
restored_and_filled() {
    expect_running "after full screen"
    read_window && [ "$kind" = floating_con ] && [ "$full_screen" = 0 ] &&
        [ "$size" = "$shown_size" ] || return 1
    local window=$observed
    content_at
    capture_content "$work/picture.png" 2>"$work/grim.log" || {
        observed="$window; grim: $(cat "$work/grim.log")"
        return 1
    }
    if ! picture_fills "$work/picture.png" 800x600 || ! picture_also "$work/picture.png"; then
        observed="$window; its client area: $observed"
        return 1
    fi
}

launch
wait_until "sway to show the window floating, with its own frame (floating_con, border csd)" \
    shown_floating
shown_size=$size
width=${size%x*} height=${size#*x}
side=$(((width - 800) / 2))
top=$((height - 600 - side))
if [ $(((width - 800) % 2)) -ne 0 ] || [ "$side" -lt 0 ] || [ "$top" -lt 0 ]; then
    fail "the window as shown: expected 800x600 inside a frame, observed $observed"
fi
content_at
expect_picture_fills 800x600 capture_content

swaymsg "$criteria fullscreen enable" >/dev/null
wait_until "the window full screen and drawn at its new size" drawn_full_screen
swaymsg "$criteria fullscreen disable" >/dev/null
wait_until "the window back to its size before full screen ($shown_size: 800x600 inside its frame) and the picture filling 800x600" \
    restored_and_filled
# And sway's tree still says so after the picture was taken.
read_window || fail "after full screen: $observed"
[ "$size" = "$shown_size" ] ||
    fail "the window after full screen: expected $shown_size (800x600 inside its frame), observed $observed"

swaymsg "$criteria kill" >/dev/null
wait_for_exit 0
expect_no_output
