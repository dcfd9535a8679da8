#!/bin/bash
# Runs a command against a private Xvfb. Usage: with-xvfb.sh COMMAND...
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
start_xvfb
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || fail "$(basename "$1") failed with status $status: its own report is above"
