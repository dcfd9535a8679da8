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

build_preset windows
build_preset release -DBUILD_TESTING=ON \
    -DWINDOWS_EXECUTABLE="$repo_root/build/windows/simple-example.exe"
ctest --preset release --parallel 2
