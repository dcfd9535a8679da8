#!/bin/bash
# Installs what is missing, builds the demo and starts it. With no display, it
# runs the demo on a virtual X server for a second and saves a picture.
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"

headless=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless=true
fi
if $headless; then
    ensure_packages "${build_packages[@]}" "${display_packages[@]}"
else
    ensure_packages "${build_packages[@]}"
fi

build_preset release
program=build/release/simple-example

if ! $headless; then
    step "Running $program: Escape or the close button ends it."
    exec "$program"
fi
picture=build/release/screenshot.png
step "No display: running the demo on a virtual X server for a second"
scripts/screenshot.sh "$program" "$picture" 1
step "The demo ran and ended with Escape. Its window: $repo_root/$picture"
