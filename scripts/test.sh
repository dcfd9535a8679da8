#!/bin/bash
# Installs what is missing, builds and runs the whole test suite through CTest.
# Usage: test.sh [PRESET]
#   no PRESET: the Linux and the Windows program, the Windows one under Wine
#   PRESET:    that developer preset's build and tests (clang, asan, debug)
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
preset=${1:-dev}

packages=("${build_packages[@]}" "${display_packages[@]}" "${test_packages[@]}")
case "$preset" in
dev) packages+=("${windows_build_packages[@]}" "${wine_packages[@]}") ;;
clang) packages+=("${toolchain_packages[@]}") ;;
esac
ensure_packages "${packages[@]}"

if [ "$preset" = dev ]; then
    build_preset windows
fi
build_preset "$preset"
step "Running the $preset tests (about a minute)"
ctest --preset "$preset"
