#!/bin/bash
# Command-line arguments are ignored, whatever they are.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
start_xvfb

launch --help -h --version --fullscreen --width=1920 1024 768 '' ' ' "$(printf 'two\nlines')" \
    '%s%n%x' ';pause' '$(false)' -- "Simple example"
find_window
geometry=$(xwininfo -id "$window_id")
grep -q '^ *Width: 800$' <<<"$geometry" || fail "client area changed: $geometry"
grep -q '^ *Height: 600$' <<<"$geometry" || fail "client area changed: $geometry"
wait_for_frames
press key Escape
wait_for_exit 0
expect_no_output
