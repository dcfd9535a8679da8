#!/bin/bash
# Configuring through the user preset of CMakeUserPresets.example.json takes
# vcpkg's toolchain from the VCPKG_ROOT written in that preset, whatever the
# environment's (Visual Studio's developer environment sets its own); the
# project's windows-msvc preset takes the environment's. On each tree,
# cmake/CheckVcpkgRoot.cmake names the root taken, and fails for the other.
# Usage: vcpkg_root_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
source_dir=$1

# Two vcpkg roots whose toolchain records itself, and whose vcpkg says its name.
for root in visual-studio clone; do
    mkdir -p "$work/$root/scripts/buildsystems"
    cp "$(dirname "$0")/record_vcpkg_root.cmake" "$work/$root/scripts/buildsystems/vcpkg.cmake"
    printf '#!/bin/sh\necho "vcpkg %s"\n' "$root" >"$work/$root/vcpkg"
    chmod +x "$work/$root/vcpkg"
done

# The project with its presets, the Windows one offered here too; and the
# example user presets, with the vcpkg root they hold set to the clone, as a
# user does (one they lack is not added).
source=$work/source
mkdir "$source"
ln -s "$source_dir/CMakeLists.txt" "$source_dir/cmake" "$source/"
jq '(.configurePresets[] | select(.name == "windows-msvc") | .condition) = {type: "const", value: true}' \
    "$source_dir/CMakePresets.json" >"$source/CMakePresets.json"
jq --arg root "$work/clone" \
    '.configurePresets[0] |= if .environment.VCPKG_ROOT then .environment.VCPKG_ROOT = $root else . end' \
    "$source_dir/CMakeUserPresets.example.json" >"$source/CMakeUserPresets.json"
user_preset=$(jq -r '.configurePresets[0].name' "$source/CMakeUserPresets.json")

# check_root TREE EXPECTED: CheckVcpkgRoot.cmake's status and output, its
# spaces and line breaks one space, in `checked`.
check_root() {
    local output status=0
    output=$(cmake -D build="$1" -D expected="$2" -P "$source_dir/cmake/CheckVcpkgRoot.cmake" 2>&1) ||
        status=$?
    checked="status $status: $(tr -s '[:space:]' ' ' <<<"$output" | sed 's/ $//')"
}

# preset | the environment's VCPKG_ROOT (a root above, or (unset)) | the root configuring takes | the other
while IFS='|' read -r preset environment_root expected other; do
    [ "$preset" != user ] || preset=$user_preset
    record=$work/record
    rm -rf "$source/build" "$record"
    environment=(env -u VCPKG_ROOT -u VSINSTALLDIR VCPKG_ROOT_RECORD="$record")
    [ "$environment_root" = "(unset)" ] || environment+=(VCPKG_ROOT="$work/$environment_root")
    # The recording toolchain stops the configure: its status says nothing.
    (cd "$source" && "${environment[@]}" cmake --preset "$preset") >"$work/configure.log" 2>&1 || true
    failure_logs=("$work/configure.log")
    observed=$(sed "s|^$work/||" "$record" 2>/dev/null | paste -sd' ')
    [ "$observed" = "$expected" ] ||
        fail "preset $preset, VCPKG_ROOT in the environment $environment_root: expected vcpkg's toolchain" \
            "read from $expected, observed ${observed:-none read}"

    check_root "$source/build/$preset" "$work/$expected"
    [ "$checked" = "status 0: vcpkg: $work/$expected: vcpkg $expected" ] ||
        fail "CheckVcpkgRoot.cmake on preset $preset's tree, expecting $expected: expected" \
            "\"status 0: vcpkg: $work/$expected: vcpkg $expected\", observed \"$checked\""
    check_root "$source/build/$preset" "$work/$other/"
    [[ $checked == "status 1: "*"expected vcpkg at $work/$other, observed $work/$expected" ]] ||
        fail "CheckVcpkgRoot.cmake on preset $preset's tree, expecting $other: expected status 1 naming" \
            "both roots, observed \"$checked\""
done <<'CASES'
windows-msvc|visual-studio|visual-studio|clone
user|visual-studio|clone|visual-studio
user|(unset)|clone|visual-studio
CASES
