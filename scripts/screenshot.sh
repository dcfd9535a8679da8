#!/bin/bash
# Runs the program on a private virtual X server for a few seconds, saves a
# picture of its window showing the whole triangle, then ends it with Escape
# as a user would.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SECONDS]
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
start_script
[ "$#" -ge 2 ] || fail "usage: $0 PROGRAM OUTPUT.png [SECONDS]"
use_program "$1"
output=$2
seconds=${3:-3}

# picture_also PICTURE: besides filling the window (not near edge-on), the
# picture shows the black background and each corner's colour: at least 100
# pixels each of black, red, green and blue, at one bit a channel.
picture_also() {
    local histogram colour
    histogram=$(convert "$1" -posterize 2 -format %c histogram:info:)
    for colour in 000000 FF0000 00FF00 0000FF; do
        awk -v colour="#$colour" '$3 == colour && $1 + 0 >= 100 { found = 1 } END { exit !found }' \
            <<<"$histogram" || {
            observed="$observed; no #$colour in its histogram at one bit a channel: $(paste -sd' ' <<<"$histogram")"
            return 1
        }
    done
}

start_xvfb
launch
find_window
sleep "$seconds"
expect_picture_fills 800x600 capture_window
cp "$work/picture.png" "$output"
end_with_escape
