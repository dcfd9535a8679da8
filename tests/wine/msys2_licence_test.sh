#!/bin/bash
# A Windows build against GLFW installed as MSYS2's package installs it (the
# DLL, its CMake package, and its licence as share/licenses/glfw/LICENSE)
# installs that licence as GLFW-LICENSE.md, beside the .exe, and
# GLFW-VERSION.txt names it; without a licence to find, GLFW-VERSION.txt does
# not claim one.
# Usage: msys2_licence_test.sh SOURCE_DIR GLFW_PREFIX (a GLFW installed by its
# own CMake build, as MSYS2's package is made)
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
source_dir=$1

# install_against PREFIX NAME: configures, builds and installs into $work/NAME.
install_against() {
    quietly "$work/$2-configure.log" cmake -S "$source_dir" -B "$work/$2-build" \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$1" -DGLFW_FROM_DEBIAN_SOURCE=OFF
    quietly "$work/$2-build.log" cmake --build "$work/$2-build"
    quietly "$work/$2-install.log" cmake --install "$work/$2-build" --prefix "$work/$2"
}
said_of_licence() {
    grep -c 'GLFW-LICENSE.md' "$1/GLFW-VERSION.txt" || true
}

prefix=$work/msys2
cp -r "$2" "$prefix"
mkdir -p "$prefix/share/licenses/glfw"
licence=$prefix/share/licenses/glfw/LICENSE
echo "GLFW's licence, where MSYS2 installs it" >"$licence"
install_against "$prefix" with-licence
installed=$work/with-licence
[ -f "$installed/GLFW-LICENSE.md" ] ||
    fail "installed: expected GLFW-LICENSE.md, from $licence; observed $(ls -A "$installed" | paste -sd' ')"
cmp -s "$licence" "$installed/GLFW-LICENSE.md" ||
    fail "installed GLFW-LICENSE.md: expected \"$(cat "$licence")\", observed" \
        "\"$(head -c 200 "$installed/GLFW-LICENSE.md")\""
[ "$(said_of_licence "$installed")" -eq 1 ] ||
    fail "GLFW-VERSION.txt: expected it to name GLFW-LICENSE.md, observed: $(cat "$installed/GLFW-VERSION.txt")"

rm -r "$prefix/share/licenses"
install_against "$prefix" without-licence
installed=$work/without-licence
[ ! -e "$installed/GLFW-LICENSE.md" ] && [ "$(said_of_licence "$installed")" -eq 0 ] ||
    fail "with no licence found: expected no GLFW-LICENSE.md and GLFW-VERSION.txt not naming one," \
        "observed: $(ls -A "$installed" | paste -sd' '); $(cat "$installed/GLFW-VERSION.txt")"
