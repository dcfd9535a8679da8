#!/bin/bash
# The Windows program is a 64-bit console .exe that needs no DLL beyond
# Windows' own and the ones named, which sit beside it (and need no others):
# none when GLFW is linked in, glfw3.dll when it is a DLL. It and those DLLs
# use one C runtime, the one named: msvcrt (msvcrt.dll) or ucrt (the
# Universal C Runtime, ucrtbase.dll, reached through the api-ms-win-crt-* API
# sets); two in one program do not share their heap, files or streams.
# Its build folder holds no other file that looks like the program, which a
# user browsing it could start instead (CMake's and CPack's own folders aside:
# a package test may be remaking them meanwhile).
# Usage: imports_test.sh PROGRAM.exe msvcrt|ucrt [DLL]...   (OBJDUMP: the PE reader)
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
[ "$#" -ge 2 ] || fail "usage: $0 PROGRAM.exe msvcrt|ucrt [DLL]..."
exe=$1
runtime=$2
shift 2
case "$runtime" in
msvcrt) runtime_dlls='^msvcrt\.dll$' ;;
ucrt) runtime_dlls='^(ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' ;;
*) fail "C runtime: expected msvcrt or ucrt, observed \"$runtime\"" ;;
esac
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
headers=$("$objdump" -p "$exe")
magic=$(grep -m1 '^Magic' <<<"$headers" || true)
grep -q '(PE32+)' <<<"$magic" || fail "format: expected PE32+ (64-bit), observed: $magic"
subsystem=$(grep -m1 '^Subsystem' <<<"$headers" || true)
grep -q '(Windows CUI)' <<<"$subsystem" ||
    fail "subsystem: expected Windows CUI (console), observed: $subsystem"

c_runtimes='^(msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$'
windows_dlls='^(kernel32|user32|gdi32|opengl32|shell32|advapi32|ole32|imm32|winmm)\.dll$'
# imports FILE: the DLLs it imports, lower case.
imports() {
    "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort
}
# other_imports FILE: those that are neither Windows' own nor a C runtime.
other_imports() {
    imports "$1" | { grep -Ev "$windows_dlls|$c_runtimes" || true; }
}
# check_runtime FILE: it imports the named C runtime and no other.
check_runtime() {
    local runtimes
    runtimes=$(imports "$1" | { grep -E "$c_runtimes" || true; })
    if ! grep -Eq "$runtime_dlls" <<<"$runtimes" || grep -Evq "$runtime_dlls" <<<"$runtimes"; then
        fail "$(basename "$1")'s C runtime: expected $runtime only, observed" \
            "\"${runtimes//$'\n'/ }\""
    fi
}
check_runtime "$exe"
expected=$(printf '%s\n' "$@" | tr '[:upper:]' '[:lower:]' | sed '/^$/d' | sort)
others=$(other_imports "$exe")
[ "$others" = "$expected" ] || fail "imports besides Windows' own DLLs and the C runtime: expected" \
    "\"${expected//$'\n'/ }\", observed \"${others//$'\n'/ }\""
# Each named DLL is beside the .exe, where Windows looks first, uses the same
# C runtime, and needs nothing that is not Windows' own or beside it too.
folder=$(dirname "$exe")
for dll in $expected; do
    found=$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)
    [ -n "$found" ] || fail "$dll: expected beside $exe, observed none in $folder"
    check_runtime "$found"
    for needed in $(other_imports "$found"); do
        grep -qx "$needed" <<<"$expected" ||
            fail "$dll imports $needed, which is neither Windows' own nor beside $exe"
    done
done

lookalikes=$(find "$folder" -ignore_readdir_race \( -name CMakeFiles -o -name _CPack_Packages \) -prune -o \
    -iname "$(basename "$exe")" ! -samefile "$exe" -print)
[ -z "$lookalikes" ] || fail "other copies of $(basename "$exe") in its build folder: expected none," \
    "observed ${lookalikes//$'\n'/ }"
