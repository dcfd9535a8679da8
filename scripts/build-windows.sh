#!/bin/bash
# Installs what is missing and cross-builds build/windows/simple-example.exe.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${windows_packages[@]}"
build_preset windows
echo "Built $repo_root/build/windows/simple-example.exe"
