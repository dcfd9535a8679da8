#!/bin/bash
# Installs what is missing, then runs a preset's CMake workflow (default:
# release): configure and build, and for release and windows the package.
# Usage: build.sh [PRESET]   e.g. windows: build/windows/simple-example.exe
#                            and its ZIP
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
preset=${1:-release}
preset_packages "$preset"
ensure_packages "${packages[@]}"
run_workflow "$preset"
