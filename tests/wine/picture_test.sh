#!/bin/bash
# The Windows build's picture: the red apex at the top centre on black. The
# apex lies on the turning axis, so only the thinnest, near edge-on frames
# miss it; look at pictures until one does not.
# Usage: picture_test.sh PROGRAM.exe   (WINEPREFIX set)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb

# colour_at PICTURE X Y: the pixel as "r g b", 0 to 255.
colour_at() {
    local p="p{$2,$3}"
    convert "$1" -format "%[fx:int(255*$p.r)] %[fx:int(255*$p.g)] %[fx:int(255*$p.b)]" info:
}

# apex_in_picture: takes a picture; the background must be black, and the
# apex red where it should be (false only for near edge-on frames).
apex_in_picture() {
    local corner colour x r g b
    capture_window "$work/picture.png"
    for corner in "5 5" "794 5" "5 300" "794 300"; do
        # shellcheck disable=SC2086 # two words: x and y
        colour=$(colour_at "$work/picture.png" $corner)
        [ "$colour" = "0 0 0" ] || fail "background at ($corner): expected 0 0 0, observed $colour"
    done
    for x in 399 400; do
        read -r r g b <<<"$(colour_at "$work/picture.png" "$x" 5)"
        # shellcheck disable=SC2034 # read by wait_until
        observed="$r $g $b at ($x, 5)"
        if [ "$r" -ge 230 ] && [ "$g" -le 25 ] && [ "$b" -le 25 ]; then
            return 0
        fi
    done
    return 1
}

launch
find_window
wait_for_frames
wait_until "a red apex at the top centre (r >= 230, g and b <= 25 at x 399 or 400, y 5)" \
    apex_in_picture
end_with_escape
