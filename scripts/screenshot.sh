#!/bin/bash
# Runs the program on a private virtual X server for a few seconds, saves a
# picture of its window, then ends it with Escape as a user would.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SECONDS]
set -eu
[ "$#" -ge 2 ] || { echo "usage: $0 PROGRAM OUTPUT.png [SECONDS]" >&2; exit 2; }
program=$1
output=$2
seconds=${3:-3}
. "$(dirname "$0")/xvfb.sh"

app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
start_xvfb

"$program" &
app_pid=$!
window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simple example$' | head -n1) || {
    echo "the program opened no window" >&2
    exit 1
}
sleep "$seconds"
import -window "$window_id" "$output"
xdotool windowfocus --sync "$window_id" key Escape
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }
