#!/bin/bash
# Records the real program turning its triangle, as an animated GIF: it runs
# on a private Xvfb and its window is captured at a steady pace.
# Usage: make-animation.sh PROGRAM OUTPUT.gif [FRAMES]
#
# GL comes from Mesa's softpipe, a slower real software driver than llvmpipe:
# at its ~140 frames per second, ten captures a second show the turn in steps
# of about 14 degrees, where llvmpipe's ~1000 would only alias into a jumble.
set -eu
[ "$#" -ge 2 ] || { echo "usage: $0 PROGRAM OUTPUT.gif [FRAMES]" >&2; exit 2; }
program=$1
output=$2
frames=${3:-40}
interval_us=100000
. "$(dirname "$0")/xvfb.sh"

work=$(mktemp -d)
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb

GALLIUM_DRIVER=softpipe "$program" &
app_pid=$!
window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simple example$' | head -n1) || {
    echo "the program opened no window" >&2
    exit 1
}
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

xdotool windowfocus --sync "$window_id" key Escape
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }

convert -delay 10 -loop 0 "$work"/*.xwd -resize 320x240 -colors 64 -layers Optimize "$output"
