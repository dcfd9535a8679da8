#!/bin/bash
# The Linux test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${test_packages[@]}"

mkdir -p build
quietly build/asan-configure.log cmake --preset asan
quietly build/asan-build.log cmake --build --preset asan --parallel
ctest --preset asan --parallel 2
