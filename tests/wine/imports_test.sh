#!/bin/bash
# The Windows program is a 64-bit console .exe that needs no DLL beyond
# Windows' own and the ones named, which sit beside it (and need no others):
# none when GLFW is linked in, glfw3.dll when it is a DLL.
# Usage: imports_test.sh PROGRAM.exe [DLL]...   (OBJDUMP: the PE reader)
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
exe=$1
shift
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
headers=$("$objdump" -p "$exe")
magic=$(grep -m1 '^Magic' <<<"$headers" || true)
grep -q '(PE32+)' <<<"$magic" || fail "format: expected PE32+ (64-bit), observed: $magic"
subsystem=$(grep -m1 '^Subsystem' <<<"$headers" || true)
grep -q '(Windows CUI)' <<<"$subsystem" ||
    fail "subsystem: expected Windows CUI (console), observed: $subsystem"

windows_dlls='^(kernel32|user32|gdi32|opengl32|shell32|msvcrt|advapi32|ole32|imm32|winmm)\.dll$'
# other_imports FILE: the DLLs it imports that are not Windows' own, lower case.
other_imports() {
    "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' |
        { grep -Ev "$windows_dlls" || true; } | sort
}
expected=$(printf '%s\n' "$@" | tr '[:upper:]' '[:lower:]' | sed '/^$/d' | sort)
others=$(other_imports "$exe")
[ "$others" = "$expected" ] || fail "imports besides Windows' own DLLs: expected" \
    "\"${expected//$'\n'/ }\", observed \"${others//$'\n'/ }\""
# Each named DLL is beside the .exe, where Windows looks first, and needs
# nothing that is not Windows' own or beside it too.
folder=$(dirname "$exe")
for dll in $expected; do
    found=$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)
    [ -n "$found" ] || fail "$dll: expected beside $exe, observed none in $folder"
    for needed in $(other_imports "$found"); do
        grep -qx "$needed" <<<"$expected" ||
            fail "$dll imports $needed, which is neither Windows' own nor beside $exe"
    done
done
