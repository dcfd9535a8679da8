#!/bin/bash
# The window: its title, client area, fixed size and close protocol.
# Usage: window_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

launch
find_window
expect_client_size 800x600
geometry=$(xwininfo -id "$window_id")
grep -q 'Map State: IsViewable' <<<"$geometry" || fail "window state: expected viewable, observed:
$geometry"

title=$(xdotool getwindowname "$window_id")
[ "$title" = "$window_title" ] || fail "title: expected \"$window_title\", observed \"$title\""
hints=$(xprop -id "$window_id" WM_NORMAL_HINTS)
for limit in minimum maximum; do
    grep -q "program specified $limit size: 800 by 600" <<<"$hints" ||
        fail "size hints: expected a $limit size of 800 by 600, observed:
$hints"
done
protocols=$(xprop -id "$window_id" WM_PROTOCOLS)
grep -q WM_DELETE_WINDOW <<<"$protocols" ||
    fail "close protocol: expected WM_DELETE_WINDOW, observed: $protocols"

# The triangle is drawn and presented.
wait_for_frames
end_with_escape
