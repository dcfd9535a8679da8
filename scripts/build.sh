#!/bin/bash
# Installs what is missing and builds one preset (default: release).
# Usage: build.sh [PRESET]   e.g. windows: build/windows/simple-example.exe
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
preset=${1:-release}

packages=("${build_packages[@]}")
case "$preset" in
windows) packages+=("${windows_build_packages[@]}") ;;
multi) packages+=(ninja-build) ;;
esac
ensure_packages "${packages[@]}"
build_preset "$preset"
