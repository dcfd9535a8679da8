# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# pictures: whether a picture shows the program's triangle filling it: the
# triangle's geometry in one picture. program.sh takes pictures of the running
# program until one does.
# Sourcing it only defines.

[ -z "${pictures_sourced:-}" ] || return 0
pictures_sourced=1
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
