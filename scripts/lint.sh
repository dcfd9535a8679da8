#!/bin/bash
# Static checks: clang-format on the C++, clang-tidy and cppcheck on the
# program, ShellCheck on the scripts; the presets file as IDEs read it; tests
# not redefining the shell library's functions, and each library file
# sourcing what it calls; the hosted CI's workflow (scripts/check-workflow.sh);
# and the guides and the version's copies against the tree
# (scripts/check-guides.sh).
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${lint_packages[@]}" "${test_packages[@]}"
mkdir -p build

mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
[ "${#sources[@]}" -gt 0 ] || fail "C++ sources: expected some under src, tests and bench, observed none"
quietly build/format.log clang-format --dry-run --Werror "${sources[@]}"

# compile_commands.json for clang-tidy.
quietly build/dev-configure.log cmake --preset dev
quietly build/clang-tidy.log clang-tidy --quiet -p build/dev src/*.cpp
quietly build/cppcheck.log cppcheck --enable=warning,style,performance,portability \
    --std=c++17 --inline-suppr --error-exitcode=1 --quiet -I src \
    --suppress=missingIncludeSystem src/
mapfile -t scripts < <(find scripts tests cmake -name '*.sh' | sort)
quietly build/shellcheck.log shellcheck --severity=warning "${scripts[@]}" .ci/run

# The presets file is one that Visual Studio and VS Code read themselves
# (schema version 5 at most, included files too); each visible preset is
# offered on one host only, as CMake here agrees for Linux; the Windows one
# has Microsoft's shape: Ninja in the x64 compiler's environment, vcpkg's
# toolchain, no environment of its own (vcpkg's Visual Studio is set before
# project(): cmake/VcpkgVisualStudio.cmake), no generator version.
presets_lint() {
    local file version offered cmake_listed jq_listed settings expected kind windows_presets
    for file in CMakePresets.json $(jq -r '.include[]?' CMakePresets.json); do
        version=$(jq -r .version "$file")
        [ "$version" -le 5 ] ||
            fail "$file: expected schema version 5 at most (what Visual Studio reads), observed $version"
    done
    offered=$(jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json)
    awk '$4 == $5 { print $1 " " $2 ": offered on " ($4 == "true" ? "both hosts" : "neither host") }' \
        <<<"$offered" >build/presets-hosts.log
    [ ! -s build/presets-hosts.log ] ||
        fail "CMakePresets.json: expected each visible preset on Linux or on Windows, observed" \
            "$(paste -sd';' build/presets-hosts.log)"
    # presets_offered lists the configure presets first.
    awk '$1 == "configurePresets" { host[$2] = $4 $5; next }
        host[$3] != $4 $5 { print $1 " " $2 " (of " $3 ")" }' <<<"$offered" >build/presets-hosts.log
    [ ! -s build/presets-hosts.log ] ||
        fail "CMakePresets.json: expected build and test presets on their configure preset's host," \
            "observed otherwise for $(paste -sd';' build/presets-hosts.log)"
    for kind in configure build test; do
        cmake_listed=$(cmake --list-presets="$kind" 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p' | sort)
        jq_listed=$(awk -v kind="${kind}Presets" '$1 == kind && $4 == "true" { print $2 }' <<<"$offered" | sort)
        [ "$cmake_listed" = "$jq_listed" ] ||
            fail "$kind presets on Linux: expected CMake's list, \"${cmake_listed//$'\n'/ }\", observed" \
                "scripts/lib/presets.jq's \"${jq_listed//$'\n'/ }\""
    done
    mapfile -t windows_presets < <(awk '$1 == "configurePresets" && $5 == "true" { print $2 }' <<<"$offered")
    [ "${#windows_presets[@]}" -eq 1 ] ||
        fail "CMakePresets.json: expected one configure preset on Windows, observed ${#windows_presets[@]}:" \
            "${windows_presets[*]}"
    settings=$(jq -cS -L scripts/lib "include \"presets\"; presets_settings(\"${windows_presets[0]}\")" \
        CMakePresets.json)
    # Of the cache variables, those that make the shape (the rest are the
    # hidden base preset's).
    settings=$(jq -cS '.cacheVariables |= {CMAKE_BUILD_TYPE, CMAKE_CXX_COMPILER, VCPKG_TARGET_TRIPLET,
        CMAKE_MSVC_RUNTIME_LIBRARY}' <<<"$settings")
    expected=$(jq -cS -n '{generator: "Ninja", architecture: {value: "x64", strategy: "external"},
        toolchainFile: "$env{VCPKG_ROOT}/scripts/buildsystems/vcpkg.cmake",
        environment: {},
        cacheVariables: {CMAKE_BUILD_TYPE: "Release", CMAKE_CXX_COMPILER: "cl",
            VCPKG_TARGET_TRIPLET: "x64-windows-static",
            CMAKE_MSVC_RUNTIME_LIBRARY: "MultiThreaded$<$<CONFIG:Debug>:Debug>"}}')
    [ "$settings" = "$expected" ] ||
        fail "the Windows preset ${windows_presets[0]}: expected $expected, observed $settings"
    # No Visual Studio version; no VSINSTALLDIR, which ends in a separator that
    # vcpkg does not match (cmake/VcpkgVisualStudio.cmake passes it on).
    ! grep -nE '"Visual Studio [0-9]|VSINSTALLDIR' CMakePresets.json >build/presets-hosts.log ||
        fail "CMakePresets.json: expected no Visual Studio generator version and no VSINSTALLDIR," \
            "observed $(cat build/presets-hosts.log)"
}
presets_lint

# A test defines no function of the shell library's under the same name (a
# caller of the library's would get the test's), except picture_also, the
# one the library leaves to tests.
mapfile -t library_functions < <(sed -n 's/^\([a-z_]*\)() {$/\1/p' scripts/lib/*.sh | grep -vx picture_also)
mapfile -t test_scripts < <(find tests -name '*.sh' | sort)
for script in "${test_scripts[@]}"; do
    while read -r function; do
        [[ " ${library_functions[*]} " != *" $function "* ]] ||
            fail "$script defines $function: expected a name of its own, observed the library's (scripts/lib)"
    done < <(sed -n 's/^\([a-z_]*\)() {$/\1/p' "$script")
done

# Each library file sources what it calls: every function of another library
# file that it names (comments aside; not as a variable, `$f`, `${f[`, `f=`)
# is one that sourcing it defines, directly or through the files it sources.
for lib in scripts/lib/*.sh; do
    called=$(grep -v '^ *#' "$lib" | grep -oP '(?<![\w${-])[a-z_]+(?![\w\[=])' | LC_ALL=C sort -u |
        LC_ALL=C comm -12 - <(printf '%s\n' "${library_functions[@]}" | LC_ALL=C sort -u) |
        LC_ALL=C comm -23 - <(bash -c '. "$1" && compgen -A function' _ "$lib" | LC_ALL=C sort))
    [ -z "$called" ] ||
        fail "$lib calls ${called//$'\n'/, }: expected it to source the library file that defines each, observed not"
done

quietly build/check-workflow.log bash scripts/check-workflow.sh

# The guides against the tree (scripts/check-guides.sh), last.
quietly build/check-guides.log bash scripts/check-guides.sh
