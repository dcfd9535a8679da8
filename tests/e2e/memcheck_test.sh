#!/bin/bash
# A short real run under valgrind's memcheck: no memory error and no definite
# leak. Only the GL driver and the X libraries have suppressions.
# Usage: memcheck_test.sh PROGRAM
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb
# Under valgrind the program starts and draws tens of times slower, and its
# leak check at exit takes seconds more.
wait_seconds=120

log=$work/valgrind.log
runner=(valgrind --keep-debuginfo=yes --leak-check=full --show-leak-kinds=definite
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40
    --suppressions="$repo_root/tests/valgrind.supp" --log-file="$log")
failure_logs+=("$log")
launch
find_window
wait_for_frames
end_with_escape
summary=$(grep 'ERROR SUMMARY' "$log" || true)
grep -q 'ERROR SUMMARY: 0 errors' <<<"$summary" ||
    fail "memcheck: expected 0 errors, observed: ${summary:-no summary}"
