#!/bin/bash
# Installs what is missing, builds and runs the whole test suite through CTest.
# Usage: test.sh [PRESET]
#   no PRESET: the Linux and the Windows program, the Windows one under Wine
#   PRESET:    that developer preset's build and tests (debug, asan, clang)
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
preset=${1:-dev}
preset_packages "$preset"
ensure_packages "${packages[@]}"

if [ "$preset" = dev ]; then
    # The dev preset also tests the Windows build, under Wine.
    build_preset windows
fi
build_preset "$preset"
step "Running the $preset tests (a minute or two)"
ctest --preset "$preset"
