#!/bin/bash
# Measures the web page (the web preset's build/web/): the sizes of its .wasm
# and .js, as built and gzipped as a web server may send them, and its first
# frame's time in headless Chromium on the software renderer, from the start
# of navigation and from the page's load event, the median of RUNS loads
# that skip the browser's cache. Prints a table.
# Usage: bench-web.sh [RUNS]   (RUNS: 10 by default)
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
runs=${1:-10}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || fail "RUNS: expected a whole number above 0, observed \"$runs\""
ensure_packages "${build_packages[@]}" "${web_build_packages[@]}" "${web_test_packages[@]}"

build_preset web
step "Loading the page $runs times in headless Chromium"
read -r from_navigation from_load < <(/usr/bin/python3 -B bench/web_first_frame.py build/web "$runs")

size() { stat -c %s "build/web/$1"; }
gzipped() { gzip -9c "build/web/$1" | wc -c; }
printf '| %-56s | %10s |\n' measure value
printf '|%s|%s|\n' "----------------------------------------------------------" "------------"
for file in simple-example.wasm simple-example.js; do
    printf '| %-56s | %10d |\n' "$file (bytes)" "$(size "$file")" \
        "$file gzipped (bytes)" "$(gzipped "$file")"
done
printf '| %-56s | %10s |\n' "first frame after navigation start, median of $runs (ms)" "$from_navigation" \
    "first frame after the load event, median of $runs (ms)" "$from_load"
