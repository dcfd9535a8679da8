#!/bin/bash
# The Windows build's picture: the red apex at the top centre on black. The
# apex lies on the turning axis, so only the thinnest, near edge-on frames
# miss it; look at pictures until one does not.
# shellcheck source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
start_xvfb

# colour_at PICTURE X Y: the pixel as "r g b", 0 to 255.
colour_at() {
    convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

launch
find_window
wait_for_frames
apex_seen=false
for attempt in $(seq 1 50); do
    import -window "$window_id" "$work/picture.png"
    for corner in "5 5" "794 5" "5 300" "794 300"; do
        # shellcheck disable=SC2086
        [ "$(colour_at "$work/picture.png" $corner)" = "0 0 0" ] ||
            fail "background is not black at ($corner)"
    done
    for x in 399 400; do
        read -r r g b <<<"$(colour_at "$work/picture.png" "$x" 5)"
        if [ "$r" -ge 230 ] && [ "$g" -le 25 ] && [ "$b" -le 25 ]; then
            apex_seen=true
        fi
    done
    if $apex_seen; then
        break
    fi
done
$apex_seen || fail "no red apex at the top centre in $attempt pictures"
press key Escape
wait_for_exit 0
expect_no_output
