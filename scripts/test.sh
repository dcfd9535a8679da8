#!/bin/bash
# Installs what is missing, builds the Linux and the Windows program and runs
# the whole suite: the Windows build runs under Wine. Each test starts the
# virtual X servers it needs.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"

ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${test_packages[@]}" \
    "${windows_packages[@]}"

mkdir -p build
quietly build/windows-configure.log cmake --preset windows
quietly build/windows-build.log cmake --build --preset windows
quietly build/configure.log cmake --preset release -DBUILD_TESTING=ON \
    -DWINDOWS_EXECUTABLE="$repo_root/build/windows/simple-example.exe"
quietly build/build.log cmake --build --preset release --parallel
ctest --preset release --parallel 2
