#!/bin/bash
# The Windows ZIP as a user gets it, made from a build tree and unzipped alone
# into an empty folder: one folder named like the ZIP, holding the .exe, the
# DLLs it needs that Windows does not have, the licences and GLFW-VERSION.txt,
# which says truly how the .exe has GLFW. Started from there under Wine, with
# no WINEPATH, its window shows, and Escape ends it with status 0; and the
# acceptance program, on the Windows side, passes it on its windowed path.
# Usage: package_test.sh BUILD_DIR GLFW_VERSION msvcrt|ucrt [DLL]...
#   (its C runtime, and the DLLs it must carry)
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
build=$1
glfw_version=$2
runtime=$3
shift 3

quietly "$work/cpack.log" cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/package"
zip=$(find "$work/package" -maxdepth 1 -name '*.zip')
[ -n "$zip" ] && [ "$(wc -l <<<"$zip")" -eq 1 ] ||
    fail "cpack in $build: expected one ZIP, observed: ${zip:-none}"
# CMake unzips: the suite needs no unzip program.
mkdir "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
rm -rf "$work/package"

name=$(basename "$zip" .zip)
top=$(ls -A "$work/unzipped")
[ "$top" = "$name" ] || fail "the ZIP's top level: expected one folder $name, observed: ${top//$'\n'/ }"
folder=$work/unzipped/$name
for file in simple-example.exe LICENSE GLFW-LICENSE.md GLFW-VERSION.txt; do
    [ -f "$folder/$file" ] || fail "the ZIP: expected $name/$file, observed: $(ls "$folder")"
done
exe=$folder/simple-example.exe
bash "$repo_root/tests/wine/imports_test.sh" "$exe" "$runtime" "$@"

# What it says of GLFW: the version, and linked in or the DLL that the .exe
# imports, beside it.
said=$(head -n1 "$folder/GLFW-VERSION.txt" | tr -d '\r')
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
if grep -qix '[[:space:]]*DLL Name: glfw3.dll' <<<"$headers"; then
    expected="GLFW $glfw_version from glfw3.dll, beside it"
else
    expected="GLFW $glfw_version .*linked in"
fi
grep -Eq "^simple-example\.exe .*$expected\.$" <<<"$said" ||
    fail "GLFW-VERSION.txt: expected \"$expected\", observed \"$said\""

# Started from somewhere else, as a user's shortcut or shell would.
cd "$work"
bash "$repo_root/tests/e2e/window_test.sh" "$exe"
bash "$repo_root/tests/wine/acceptance_test.sh" "$exe" windowed
