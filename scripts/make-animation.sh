#!/bin/bash
# Records the real program turning its triangle, as an animated GIF: it runs
# on a private Xvfb and its window is captured at a steady pace.
# Usage: make-animation.sh PROGRAM OUTPUT.gif [FRAMES]
#
# GL comes from Mesa's softpipe, a slower real software driver than llvmpipe:
# at its ~140 frames per second, ten captures a second show the turn in steps
# of about 14 degrees, where llvmpipe's ~1000 would only alias into a jumble.
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
start_script
[ "$#" -ge 2 ] || fail "usage: $0 PROGRAM OUTPUT.gif [FRAMES]"
use_program "$1"
output=$2
frames=${3:-40}
interval_us=100000

start_xvfb
GALLIUM_DRIVER=softpipe launch
find_window
sleep 1

now_us() { echo $((${EPOCHREALTIME/./})); }
next=$(now_us)
for ((i = 0; i < frames; i++)); do
    xwd -silent -id "$window_id" >"$work/$(printf '%03d' "$i").xwd"
    next=$((next + interval_us))
    wait_us=$((next - $(now_us)))
    if [ "$wait_us" -gt 0 ]; then
        sleep "$(printf '0.%06d' "$wait_us")"
    fi
done

end_with_escape

convert -delay 10 -loop 0 "$work"/*.xwd -resize 320x240 -colors 64 -layers Optimize "$output"
