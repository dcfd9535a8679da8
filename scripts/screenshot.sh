#!/bin/bash
# Runs the program on a private virtual X server for a few seconds, saves a
# picture of its window, then ends it with Escape as a user would.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SECONDS]
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
start_script
[ "$#" -ge 2 ] || fail "usage: $0 PROGRAM OUTPUT.png [SECONDS]"
use_program "$1"
output=$2
seconds=${3:-3}

start_xvfb
launch
find_window
sleep "$seconds"
capture_window "$output"
end_with_escape
