#!/bin/bash
# Configuring gives vcpkg's toolchain, read at project(), the Visual Studio of
# the developer environment it runs in: VSINSTALLDIR without its trailing
# separators, as VCPKG_VISUAL_STUDIO_PATH; one the user set is kept.
# Usage: visual_studio_path_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
source_dir=$1
toolchain=$(cd "$(dirname "$0")" && pwd)/record_toolchain.cmake

# VSINSTALLDIR | the user's VCPKG_VISUAL_STUDIO_PATH | what the toolchain sees; a
# field may be empty, or (unset).
while IFS='|' read -r vs_dir user_path expected; do
    record=$work/record
    rm -rf "$work/build" "$record"
    environment=(env -u VSINSTALLDIR -u VCPKG_VISUAL_STUDIO_PATH VISUAL_STUDIO_PATH_RECORD="$record")
    [ "$vs_dir" = "(unset)" ] || environment+=(VSINSTALLDIR="$vs_dir")
    [ "$user_path" = "(unset)" ] || environment+=(VCPKG_VISUAL_STUDIO_PATH="$user_path")
    quietly "$work/configure.log" "${environment[@]}" \
        cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    observed=$(sort -u "$record" | paste -sd'|')
    [ "$observed" = "$expected" ] ||
        fail "VSINSTALLDIR \"$vs_dir\", VCPKG_VISUAL_STUDIO_PATH \"$user_path\": expected the toolchain to see" \
            "VCPKG_VISUAL_STUDIO_PATH \"$expected\", observed \"$observed\""
done <<'CASES'
C:\Program Files\Microsoft Visual Studio\2022\Community\|(unset)|C:\Program Files\Microsoft Visual Studio\2022\Community
C:\Program Files\Microsoft Visual Studio\2022\Community|(unset)|C:\Program Files\Microsoft Visual Studio\2022\Community
C:/Program Files (x86)/Microsoft Visual Studio/2022/BuildTools//|(unset)|C:/Program Files (x86)/Microsoft Visual Studio/2022/BuildTools
(unset)|(unset)|(unset)
|(unset)|(unset)
C:\Program Files\Microsoft Visual Studio\2022\Community\|D:\VS\Preview\|D:\VS\Preview\
C:\Program Files\Microsoft Visual Studio\2022\Community\||C:\Program Files\Microsoft Visual Studio\2022\Community
CASES
