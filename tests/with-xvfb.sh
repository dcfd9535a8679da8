#!/bin/bash
# Runs a GoogleTest suite (scene, handlers: tests/CMakeLists.txt) on a
# private Xvfb of its own, and fails the one way the scripts do when the
# suite does, below the suite's own report.
# Usage: with-xvfb.sh COMMAND...
set -euo pipefail
# shellcheck source=../scripts/lib/program.sh
. "$(dirname "$0")/../scripts/lib/program.sh"
start_script
start_xvfb
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || fail "$(basename "$1") failed with status $status: its own report is above"
