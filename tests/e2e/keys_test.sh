#!/bin/bash
# Real key events to the running program: only an Escape press ends it,
# whatever modifiers are held.
# Usage: keys_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

launch
find_window
wait_for_frames
# Other keys, with and without modifiers, and an Escape release with no press.
others=(q Return space BackSpace alt+F4 ctrl+w ctrl+q shift+a)
press key --clearmodifiers "${others[@]}"
press keyup Escape
wait_for_frames
expect_running "after ${others[*]} and an Escape release"
end_with_escape

for combo in shift+Escape ctrl+Escape alt+Escape super+Escape ctrl+alt+shift+super+Escape; do
    launch
    find_window
    press key "$combo"
    wait_for_exit 0
    expect_no_output
done
