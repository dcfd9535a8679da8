#!/bin/bash
# Installs what is missing, then configures and builds a developer preset and
# runs its tests through CTest.
# Usage: test.sh [PRESET]
#   no PRESET: the Linux and the Windows program, the Windows one under Wine,
#              and the web page in headless Chromium
#   PRESET:    that developer preset's build and tests (fast, debug, asan, clang)
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
preset=${1:-dev}
case "$preset" in
dev | fast | debug | asan | clang) ;;
*) fail "preset: expected dev, fast, debug, asan or clang, observed \"$preset\"" ;;
esac
preset_packages "$preset"
ensure_packages "${packages[@]}"
build_preset "$preset"
test_preset "$preset"
