#!/bin/bash
# The acceptance program's own failures under Wine: given a .exe that cannot
# run, it fails with status 1 and a FAIL line naming the cause, rather than
# waiting for a window. Each case is run as CTest runs it on Windows, with no
# --expect.
# Usage: acceptance_failures_test.sh PROGRAM.exe
#   (a .exe that needs glfw3.dll beside it; WINEPREFIX set,
#   WINDOWS_TEST_HELPERS naming the folder of acceptance.exe)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
[ -n "${WINDOWS_TEST_HELPERS:-}" ] ||
    fail "WINDOWS_TEST_HELPERS is not set: it names the folder that holds acceptance.exe"
grep -qix '[[:space:]]*DLL Name: glfw3.dll' <<<"$(x86_64-w64-mingw32-objdump -p "$program")" ||
    fail "$program: expected a .exe that imports glfw3.dll, observed none"
mkdir "$work/alone"
cp "$program" "$work/alone/"

# Each case: its name, the .exe given, and what its FAIL line must match (an
# extended regular expression).
cases=(
    "no_such_file|$work/missing.exe|^FAIL: starting .*missing\.exe: expected the program started, observed CreateProcess failed, Windows error 2( \([^)]*\))?$"
    "dll_not_found|$work/alone/$(basename "$program")|^FAIL: start-up: .*observed .*0xC0000135, STATUS_DLL_NOT_FOUND: a DLL it needs was not found\)$"
)
start_xvfb
left=${#cases[@]}
for case in "${cases[@]}"; do
    IFS='|' read -r name exe expected <<<"$case"
    # Its waits end in time to report within this case's share of what is
    # left of the test's limit.
    if [ -n "$test_deadline_ms" ]; then
        TEST_TIME_LIMIT=$(((test_deadline_ms - $(now_ms)) / 1000 / left + 10))
        export TEST_TIME_LIMIT
    fi
    left=$((left - 1))
    log=$work/$name.log
    status=0
    to_windows_paths "$exe"
    "${runner[@]}" "$WINDOWS_TEST_HELPERS/acceptance.exe" "${windows_paths[0]}" >"$log" 2>&1 ||
        status=$?
    line=$(grep -m1 '^FAIL: ' "$log" | tr -d '\r' || true)
    if [ "$status" -ne 1 ] || ! grep -Eq "$expected" <<<"$line"; then
        failure_logs+=("$log")
        fail "$name: expected status 1 and a line matching \"$expected\"," \
            "observed status $status and \"${line:-no FAIL line}\""
    fi
done
