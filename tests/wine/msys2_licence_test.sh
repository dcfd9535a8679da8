#!/bin/bash
# A Windows build against GLFW installed as MSYS2's package installs it (the
# DLL, its CMake package, and its licence as share/licenses/glfw/LICENSE)
# installs that licence as GLFW-LICENSE.md, beside the .exe.
# Usage: msys2_licence_test.sh SOURCE_DIR GLFW_PREFIX (a GLFW installed by its
# own CMake build, as MSYS2's package is made)
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
source_dir=$1
prefix=$work/msys2
cp -r "$2" "$prefix"
mkdir -p "$prefix/share/licenses/glfw"
licence=$prefix/share/licenses/glfw/LICENSE
echo "GLFW's licence, where MSYS2 installs it" >"$licence"

quietly "$work/configure.log" cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DGLFW_FROM_DEBIAN_SOURCE=OFF
quietly "$work/build.log" cmake --build "$work/build"
quietly "$work/install.log" cmake --install "$work/build" --prefix "$work/install"
failure_logs+=("$work/configure.log" "$work/install.log")
[ -f "$work/install/GLFW-LICENSE.md" ] ||
    fail "installed: expected GLFW-LICENSE.md, from $licence; observed $(ls -A "$work/install" | paste -sd' ')"
cmp -s "$licence" "$work/install/GLFW-LICENSE.md" ||
    fail "installed GLFW-LICENSE.md: expected \"$(cat "$licence")\", observed" \
        "\"$(head -c 200 "$work/install/GLFW-LICENSE.md")\""
