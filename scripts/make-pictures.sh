#!/bin/bash
# Remakes the pictures in docs/ and the desktop icon from real runs of the
# program on a private Xvfb: the still screenshot, the animation and the icon.
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}"

build_preset release
program=build/release/simple-example

scripts/screenshot.sh "$program" docs/screenshot.png 3
scripts/make-animation.sh "$program" docs/turning.gif 40
convert docs/screenshot.png -resize 128x96 -background black -gravity center -extent 128x128 \
    packaging/simple-example.png
echo "Made docs/screenshot.png, docs/turning.gif and packaging/simple-example.png"
