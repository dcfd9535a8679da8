# shellcheck shell=bash disable=SC2034 # `packages`, for the scripts that source this
# presets: a CMake preset's steps, as the scripts take them: what it needs
# installed (of packages.sh's lists), then configure, build each of its build
# presets, run its test preset, make its package.
# Sourcing it only defines.

[ -z "${presets_sourced:-}" ] || return 0
presets_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/packages.sh
. "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# preset_packages PRESET: sets `packages` to what configuring, building and
# testing that CMake preset need.
preset_packages() {
    packages=("${build_packages[@]}")
    local linux_tests=("${display_packages[@]}" "${test_packages[@]}")
    local tests=("${linux_tests[@]}" "${desktop_packages[@]}")
    case "$1" in
    release) packages+=("${package_packages[@]}") ;;
    dev) packages+=("${tests[@]}" "${windows_build_packages[@]}" "${windows_ucrt_packages[@]}"
        "${wine_packages[@]}" "${web_build_packages[@]}" "${web_test_packages[@]}") ;;
    fast) packages+=("${linux_tests[@]}") ;;
    debug | asan) packages+=("${tests[@]}") ;;
    clang) packages+=("${tests[@]}" clang) ;;
    bench) packages+=("${display_packages[@]}" "${bench_packages[@]}") ;;
    multi) packages+=(ninja-build) ;;
    windows) packages+=("${windows_build_packages[@]}") ;;
    web) packages+=("${web_build_packages[@]}") ;;
    *) fail "preset: expected release, dev, fast, debug, asan, clang, bench, multi, windows or web, observed \"$1\"" ;;
    esac
}

# build_preset PRESET: configures a CMake preset and builds each of its build
# presets (multi: Release, then Debug). Configuring shows only the project's
# own long steps (its whole log is in build/), building shows CMake's
# progress.
build_preset() {
    local preset=$1 log=build/$1-configure.log build builds
    mkdir -p "$repo_root/build"
    step "Configuring the $preset build"
    if ! (cd "$repo_root" && cmake --preset "$preset" 2>&1 | tee "$log" |
        { grep --line-buffered '^-- GLFW' || true; }); then
        failure_logs+=("$repo_root/$log")
        fail "configuring the $preset preset failed"
    fi
    builds=$(jq -r --arg preset "$preset" \
        '.buildPresets[] | select(.configurePreset == $preset) | .name' "$repo_root/CMakePresets.json")
    [ -n "$builds" ] || fail "build presets of $preset: expected one or more in CMakePresets.json, observed none"
    for build in $builds; do
        step "Building the $build build"
        (cd "$repo_root" && cmake --build --preset "$build" --parallel "$(nproc)") ||
            fail "building the $build preset failed"
    done
}

# test_preset PRESET: runs the test preset of that name on its built tree.
test_preset() {
    step "Testing the $1 build"
    (cd "$repo_root" && ctest --preset "$1") || fail "tests of the $1 build failed (see above)"
}

# package_preset PRESET: makes the package of a built tree (release: the
# .deb, windows and web: the ZIP), with CPack's own target.
package_preset() {
    step "Packaging the $1 build"
    (cd "$repo_root" && cmake --build --preset "$1" --target package) ||
        fail "packaging the $1 build failed"
}
