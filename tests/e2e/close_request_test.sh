#!/bin/bash
# A close request from the window system ends the program like Escape does.
# Usage: close_request_test.sh PROGRAM   (TEST_HELPERS names the tests' helpers)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

launch
find_window
wait_for_frames
"$TEST_HELPERS/send_close_request" "$window_id"
wait_for_exit 0
expect_no_output
