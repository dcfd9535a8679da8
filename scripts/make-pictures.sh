#!/bin/bash
# Remakes the pictures in docs/ and the desktop icon from real runs of the
# program on a private Xvfb: the still screenshot, the animation and the icons
# (the desktop's PNG and the Windows .exe's multi-size .ico).
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${frame_packages[@]}" icoutils

build_preset release
program=build/release/simple-example

scripts/screenshot.sh "$program" docs/screenshot.png 3
scripts/make-animation.sh "$program" docs/turning.gif 40
# The icons: the still, letterboxed into squares of each size.
icon() {
    convert docs/screenshot.png -resize "$1x$(($1 * 3 / 4))" -background black -gravity center \
        -extent "$1x$1" -strip "$2"
}
icon 128 packaging/simple-example.png
icon_dir=$work/icons
mkdir "$icon_dir"
for size in 16 32 48 256; do
    icon "$size" "$icon_dir/$size.png"
done
# Windows takes the 256-pixel image as PNG, the small ones as bitmaps.
icotool --create --output=packaging/windows/simple-example.ico "$icon_dir"/16.png \
    "$icon_dir"/32.png "$icon_dir"/48.png --raw="$icon_dir"/256.png
echo "Made docs/screenshot.png, docs/turning.gif, packaging/simple-example.png and" \
    "packaging/windows/simple-example.ico"
