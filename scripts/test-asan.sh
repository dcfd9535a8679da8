#!/bin/bash
# The Linux test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${test_packages[@]}"

build_preset asan
ctest --preset asan --parallel 2
