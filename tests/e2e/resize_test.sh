#!/bin/bash
# Resized by another client on a server with no window manager, the window
# keeps the picture filling it: larger, then back to its own size. The native
# program is resized from the X side (xdotool), a .exe by another Windows
# program (WINDOWS_TEST_HELPERS names the Windows build's helpers).
# Usage: resize_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

# resize WIDTH HEIGHT. A .exe from the Windows side (SetWindowPos,
# tests/wine/resize_window.cpp): Wine 10 applies a resize made on the X side
# to a window with a title bar only once a window manager has confirmed its
# mapping (WM_STATE; window_update_client_config in winex11.drv's window.c),
# so on a bare Xvfb the program would never hear of it (Wine 8 applied it at
# once); and a window manager keeps this fixed-size window at 800 x 600.
resize() {
    if $wine; then
        quietly "$work/resize_window.log" wine "$WINDOWS_TEST_HELPERS/resize_window.exe" "$1" "$2"
    else
        xdotool windowsize "$window_id" "$1" "$2"
    fi
}

launch
find_window
for size in 1000x700 800x600; do
    resize "${size%x*}" "${size#*x}"
    wait_until "the client area to become $size" client_size_is "$size"
    expect_window_fills "$size"
done
end_with_escape
