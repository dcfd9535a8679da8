#!/bin/bash
# The Windows build is one self-contained console .exe: 64-bit, and it needs
# no DLL beyond those that come with Windows.
set -eu
exe=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
headers=$("$objdump" -p "$exe")
grep -q 'Magic.*(PE32+)' <<<"$headers" || { echo "FAIL: not a 64-bit executable" >&2; exit 1; }
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || { echo "FAIL: not a console program" >&2; exit 1; }
windows_dlls='^(kernel32|user32|gdi32|opengl32|shell32|msvcrt|advapi32|ole32|imm32|winmm)\.dll$'
status=0
while read -r dll; do
    if ! tr '[:upper:]' '[:lower:]' <<<"$dll" | grep -Eq "$windows_dlls"; then
        echo "FAIL: needs $dll" >&2
        status=1
    fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
exit "$status"
