#!/bin/bash
# Real key events to the running program: only an Escape press ends it,
# whatever modifiers are held.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
start_xvfb

launch
find_window
wait_for_frames
# Other keys, with and without modifiers, and an Escape release with no press.
press key --clearmodifiers q Return space BackSpace alt+F4 ctrl+w ctrl+q shift+a
press keyup Escape
wait_for_frames
kill -0 "$app_pid" 2>/dev/null || fail "a key other than Escape ended the program"
press key Escape
wait_for_exit 0
expect_no_output

for combo in shift+Escape ctrl+Escape alt+Escape super+Escape ctrl+alt+shift+super+Escape; do
    launch
    find_window
    press key "$combo"
    wait_for_exit 0
    expect_no_output
done
