#!/bin/bash
# Installs what is missing and cross-builds build/windows/simple-example.exe.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${windows_packages[@]}"
mkdir -p build
quietly build/windows-configure.log cmake --preset windows
quietly build/windows-build.log cmake --build --preset windows
echo "Built $repo_root/build/windows/simple-example.exe"
