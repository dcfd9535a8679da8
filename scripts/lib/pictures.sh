# shellcheck shell=bash
# pictures: whether the program's picture fills its window: the triangle's
# geometry in a picture, and pictures taken until one shows it.
# Sourcing it only defines; program.sh, whose running program it looks at
# (expect_running), sources it.
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# picture_fills PICTURE WIDTHxHEIGHT: whether PICTURE has that size and the
# triangle's geometry at it: apex on the top edge, base on the bottom edge,
# centred across. The turning angle is unknown, so the width is not checked,
# and near edge-on frames, too thin to tell, do not count. Sets `observed`,
# and `picture_signature` to a hash of its pixels.
picture_fills() {
    local picture width height box_width box_height left top right bottom
    # The box around every pixel that is not black; the border keeps a
    # triangle touching a corner from being taken for the background. An
    # all-black picture draws a warning, which is not an error.
    picture=$(convert "$1" -bordercolor black -border 1 -fuzz 4% -format '%w %h %@ %#' info: \
        2>"$work/convert.log") || fail "reading the picture $1: $(cat "$work/convert.log")"
    IFS=' x+' read -r width height box_width box_height left top picture_signature <<<"$picture"
    width=$((width - 2))
    height=$((height - 2))
    [ "${width}x$height" = "$2" ] || {
        observed="a ${width}x$height picture"
        return 1
    }
    if [ "$box_width" -le 0 ] || [ "$box_height" -le 0 ]; then
        observed="an all-black picture"
        return 1
    fi
    left=$((left - 1))
    top=$((top - 1))
    right=$((left + box_width - 1))
    bottom=$((top + box_height - 1))
    observed="the triangle's box: x $left to $right, y $top to $bottom in a $2 picture"
    if [ "$box_width" -lt $((width / 4)) ]; then
        observed="$observed (near edge-on)"
        return 1
    fi
    [ "$top" -le 3 ] && [ "$bottom" -ge $((height - 3)) ] &&
        [ $((left + right - width + 1)) -ge -4 ] && [ $((left + right - width + 1)) -le 4 ]
}

# expect_picture_fills WIDTHxHEIGHT CAPTURE...: CAPTURE writes a picture to
# $work/picture.png; looks at up to 10 different pictures until one shows the
# triangle filling a WIDTHxHEIGHT window (near edge-on frames do not count)
# and passes picture_also, which a test may define to ask more of the same
# picture.
picture_also() {
    return 0
}
expect_picture_fills() {
    local size=$1
    shift
    local expected="the triangle's box: y 0 to $((${size#*x} - 1)), centred on x $((${size%x*} / 2))"
    fill_signatures=" "
    fill_count=0
    wait_until "one of 10 different pictures to fill $size ($expected)" \
        captured_picture_fills "$size" "$@"
}
captured_picture_fills() {
    local size=$1
    shift
    expect_running "while its picture should fill $size"
    # A window being reconfigured cannot be read for a moment: not yet.
    "$@" "$work/picture.png" 2>"$work/capture.log" || {
        observed="taking a picture ($*) failed: $(cat "$work/capture.log")"
        return 1
    }
    picture_fills "$work/picture.png" "$size" && picture_also "$work/picture.png" && return 0
    [[ $fill_signatures == *" $picture_signature "* ]] && return 1
    fill_signatures+="$picture_signature "
    fill_count=$((fill_count + 1))
    [ "$fill_count" -lt 10 ] || fail "none of 10 different pictures fills $size; the last: $observed"
    return 1
}
