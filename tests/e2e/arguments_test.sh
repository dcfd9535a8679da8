#!/bin/bash
# Command-line arguments are ignored, whatever they are.
# Usage: arguments_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

launch --help -h --version --fullscreen --width=1920 1024 768 '' ' ' "$(printf 'two\nlines')" \
    '%s%n%x' ';pause' '$(false)' -- "$window_title"
find_window
expect_client_size 800x600
wait_for_frames
end_with_escape
