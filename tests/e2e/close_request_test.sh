#!/bin/bash
# A close request from the window system ends the program like Escape does.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
start_xvfb

launch
find_window
wait_for_frames
"$helper_dir/send-close-request" "$window_id"
wait_for_exit 0
expect_no_output
