#!/bin/bash
# A short real run under valgrind's memcheck: no memory error and no definite
# leak. Only the GL driver and the X libraries have suppressions.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
start_xvfb

runner=(valgrind --keep-debuginfo=yes --leak-check=full --show-leak-kinds=definite
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40
    --suppressions="$here/../valgrind.supp" --log-file="$work/valgrind.log")
failure_logs=("$work/valgrind.log")
launch
find_window
wait_for_frames
press key Escape
wait_for_exit 0
grep -q 'ERROR SUMMARY: 0 errors' "$work/valgrind.log" || fail "memcheck found errors"
expect_no_output
