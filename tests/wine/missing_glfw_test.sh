#!/bin/bash
# Configuring the Windows build without a GLFW (and without the cross build's
# own) stops with a message that names the ways to get one.
# Usage: missing_glfw_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
source_dir=$1
if cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DGLFW_FROM_DEBIAN_SOURCE=OFF >"$work/configure.log" 2>&1; then
    fail "configuring without GLFW: expected an error, observed success"
fi
failure_logs+=("$work/configure.log")
# CMake wraps a message's lines: the words are compared unwrapped.
said=$(tr -s ' \n' ' ' <"$work/configure.log")
for way in "cmake --preset windows-msvc" "pacman -S mingw-w64-ucrt-x86_64-glfw" \
    "-Dglfw3_DIR=<prefix>/lib/cmake/glfw3"; do
    grep -qF -- "$way" <<<"$said" || fail "configuring without GLFW: expected the message to name \"$way\""
done
rm -rf "$work/build"
