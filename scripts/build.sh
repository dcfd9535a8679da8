#!/bin/bash
# Installs what is missing, then configures and builds a preset (default:
# release); release, windows and web also make their package.
# Usage: build.sh [PRESET]   e.g. windows: build/windows/simple-example.exe
#                            and its ZIP; web: build/web/index.html, its .js
#                            and .wasm, and their ZIP
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
preset=${1:-release}
preset_packages "$preset"
ensure_packages "${packages[@]}"
build_preset "$preset"
case "$preset" in
release | windows | web) package_preset "$preset" ;;
esac
