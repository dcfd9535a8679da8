#!/bin/bash
# Real key events to the running program: only an Escape press ends it,
# whatever modifiers are held, and a key that the system makes a close request
# (scripts/lib/versions.sh: Alt+F4 on Windows) ends it as the close button does.
# Usage: keys_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

read -ra close_keys <<<"$(system_close_keys)"
ending=(shift+Escape ctrl+Escape alt+Escape super+Escape ctrl+alt+shift+super+Escape
    "${close_keys[@]+"${close_keys[@]}"}")
# Other keys, with and without modifiers, one at a time, so that a failure
# names the key after which the program ended; then an Escape release with no
# press.
others=()
for key in q Return space BackSpace alt+F4 ctrl+w ctrl+q shift+a; do
    [[ " ${close_keys[*]-} " == *" $key "* ]] || others+=("$key")
done

launch
find_window
wait_for_frames
for key in "${others[@]}"; do
    press key "$key"
    expect_going_on
done
press keyup Escape
expect_going_on
end_with_escape

for combo in "${ending[@]}"; do
    launch
    find_window
    press key "$combo"
    wait_for_exit 0
    expect_no_output
done

# A held Escape ends it once: at its press, whatever its auto-repeat does.
launch
find_window
press keydown Escape
wait_for_exit 0
expect_no_output
xdotool keyup Escape
