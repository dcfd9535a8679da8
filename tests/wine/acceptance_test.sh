#!/bin/bash
# The Windows program as its user meets it, checked from the Windows side by
# the acceptance program (tests/windows/acceptance.cpp) under Wine: the
# windowed path on an X server with GLX, the error path on one without.
# Usage: acceptance_test.sh PROGRAM.exe [windowed|error]...
#   (both paths by default; WINEPREFIX set, WINDOWS_TEST_HELPERS naming the
#   folder of acceptance.exe)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
shift
[ -n "${WINDOWS_TEST_HELPERS:-}" ] ||
    fail "WINDOWS_TEST_HELPERS is not set: it names the folder that holds acceptance.exe"
paths=("$@")
[ "${#paths[@]}" -gt 0 ] || paths=(windowed error)

for path in "${paths[@]}"; do
    case "$path" in
    windowed) start_xvfb ;;
    # Without GLX, the library finds no OpenGL and reports it.
    error) start_xvfb -extension GLX ;;
    *) fail "usage: $0 PROGRAM.exe [windowed|error]...; observed the path \"$path\"" ;;
    esac
    # After the X server: Wine's first process starts its desktop on the
    # display it finds.
    # The pictures it keeps when a check fails go to the work folder.
    to_windows_paths "$program" "$work"
    export ACCEPTANCE_EVIDENCE=${windows_paths[1]}
    # Its waits end in time to report within what is left of the test's limit.
    if [ -n "$test_deadline_ms" ]; then
        TEST_TIME_LIMIT=$(((test_deadline_ms - $(now_ms)) / 1000 + 10))
        export TEST_TIME_LIMIT
    fi
    quietly "$work/acceptance-$path.log" "${runner[@]}" "$WINDOWS_TEST_HELPERS/acceptance.exe" \
        "${windows_paths[0]}" --expect "$path"
    # Wine's processes hold the X server: they end first.
    stop_wine
    stop_xvfb
done
