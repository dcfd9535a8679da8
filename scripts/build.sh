#!/bin/bash
# Installs what is missing, then runs a preset's CMake workflow (default:
# release): configure and build, and for release and windows the package.
# Usage: build.sh [PRESET]   e.g. windows: build/windows/simple-example.exe
#                            and its ZIP
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
preset=${1:-release}
preset_packages "$preset"
if [ "$preset" = release ]; then
    # The .deb's dependencies come from dpkg-shlibdeps, which reads the binary with file.
    packages+=("${package_packages[@]}")
fi
ensure_packages "${packages[@]}"

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset "$preset" || fail "the $preset workflow failed (see above)"
