#!/bin/bash
# Resized by another client on a server with no window manager, the window
# keeps the picture filling it: larger, then back to its own size.
# Usage: resize_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../lib/program.sh
. "$(dirname "$0")/../lib/program.sh"
use_program "$1"
start_xvfb

launch
find_window
for size in 1000x700 800x600; do
    xdotool windowsize "$window_id" "${size%x*}" "${size#*x}"
    wait_until "the client area to become $size" client_size_is "$size"
    expect_window_fills "$size"
done
end_with_escape
