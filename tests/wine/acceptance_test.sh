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

# windows_paths: sets windows_program and ACCEPTANCE_EVIDENCE, the program's
# and the work folder's Windows paths. Under load, winepath now and then ends
# with status 1 and no output while the prefix's server starts again after
# the run before (seen with four tests at a time beside two busy loops): not
# yet.
windows_paths() {
    local paths
    if ! paths=$(winepath -w "$program" "$work" 2>"$work/winepath.log") ||
        [ "$(grep -c . <<<"$paths")" -ne 2 ]; then
        observed="winepath: \"$paths\" $(cat "$work/winepath.log")"
        return 1
    fi
    { read -r windows_program && read -r ACCEPTANCE_EVIDENCE; } <<<"$paths"
}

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
    wait_until "the Windows paths of the program and the work folder" windows_paths
    export ACCEPTANCE_EVIDENCE
    # Its waits end in time to report within what is left of the test's limit.
    if [ -n "$test_deadline_ms" ]; then
        TEST_TIME_LIMIT=$(((test_deadline_ms - $(now_ms)) / 1000 + 10))
        export TEST_TIME_LIMIT
    fi
    quietly "$work/acceptance-$path.log" "${runner[@]}" "$WINDOWS_TEST_HELPERS/acceptance.exe" \
        "$windows_program" --expect "$path"
    # Wine's processes hold the X server: they end first.
    stop_wine
    stop_xvfb
done
