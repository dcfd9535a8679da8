#!/bin/bash
# Runs the program on a private virtual X server for a few seconds, saves a
# picture of its window, then ends it with Escape as a user would.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SECONDS]
set -eu
[ "$#" -ge 2 ] || { echo "usage: $0 PROGRAM OUTPUT.png [SECONDS]" >&2; exit 2; }
program=$1
output=$2
seconds=${3:-3}
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"

start_session

"$program" &
app_pid=$!
find_app_window
sleep "$seconds"
import -window "$window_id" "$output"
end_app_with_escape
