#!/bin/bash
# Runs a command against a private Xvfb. Usage: with-xvfb.sh COMMAND...
set -euo pipefail
# shellcheck source=../scripts/lib/program.sh
. "$(dirname "$0")/../scripts/lib/program.sh"
start_script
start_xvfb
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || fail "$(basename "$1") failed with status $status: its own report is above"
