#!/bin/bash
# Installs what is missing and builds one preset (default: release).
# Usage: build.sh [PRESET]   e.g. windows: build/windows/simple-example.exe
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
preset=${1:-release}
preset_packages "$preset"
ensure_packages "${packages[@]}"
build_preset "$preset"
