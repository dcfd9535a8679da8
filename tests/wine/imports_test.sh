#!/bin/bash
# The Windows build is one self-contained console .exe: 64-bit, and it needs
# no DLL beyond those that come with Windows.
# Usage: imports_test.sh PROGRAM.exe [OBJDUMP]
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
exe=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
headers=$("$objdump" -p "$exe")
magic=$(grep -m1 '^Magic' <<<"$headers" || true)
grep -q '(PE32+)' <<<"$magic" || fail "format: expected PE32+ (64-bit), observed: $magic"
subsystem=$(grep -m1 '^Subsystem' <<<"$headers" || true)
grep -q '(Windows CUI)' <<<"$subsystem" ||
    fail "subsystem: expected Windows CUI (console), observed: $subsystem"
windows_dlls='^(kernel32|user32|gdi32|opengl32|shell32|msvcrt|advapi32|ole32|imm32|winmm)\.dll$'
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
others=$(grep -Ev "$windows_dlls" <<<"$dlls" || true)
[ -z "$others" ] || fail "imports: expected only Windows' own DLLs, observed also: $others"
