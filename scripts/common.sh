# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# Shared by the project's scripts. Sourced; the caller sets `set -eu`.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# ensure_packages PACKAGE...: installs the Debian packages that are missing,
# through sudo when not root.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    [ "${#missing[@]}" -gt 0 ] || return 0
    local sudo=
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "needs root or sudo to install: ${missing[*]}"
        sudo=sudo
    fi
    echo "Installing ${missing[*]} ..."
    local log
    log=$(mktemp)
    if ! { $sudo apt-get update -qq &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } \
        >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        die "could not install ${missing[*]}"
    fi
    rm -f "$log"
}

# quietly LOG COMMAND...: runs COMMAND with its output in LOG, shown on failure.
quietly() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        die "failed: $*"
    fi
}

# build_preset PRESET [CMAKE_ARG]...: configures and builds a CMake preset
# quietly, with the logs in build/.
build_preset() {
    local preset=$1
    shift
    mkdir -p build
    quietly "build/$preset-configure.log" cmake --preset "$preset" "$@"
    quietly "build/$preset-build.log" cmake --build --preset "$preset" --parallel
}

# build_program: build/release/simple-example, without the tests (and so
# without what only they need).
build_program() {
    build_preset release -DBUILD_TESTING=OFF
}

# rss_kib PID FIELD: a memory figure of a running process, in KiB
# (FIELD: VmRSS for now, VmHWM for the peak).
rss_kib() {
    awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}

die() {
    echo "error: $*" >&2
    exit 1
}

# What building and running the program needs.
build_packages=(cmake make g++ pkg-config libglfw3-dev libgl-dev)
# What showing it on a virtual X server needs.
display_packages=(xvfb xauth libgl1-mesa-dri xdotool x11-utils x11-apps imagemagick)
# What the test suite needs beyond a display.
test_packages=(libgtest-dev libx11-dev valgrind)
# What the static checks need.
lint_packages=(clang-format clang-tidy cppcheck shellcheck)
# What the benchmarks need.
bench_packages=(libbenchmark-dev libxdamage-dev libx11-dev)
# What making and checking the packages needs (CPack reads the binary with file).
package_packages=(dpkg-dev file unzip desktop-file-utils)
# What building for Windows and running that build under Wine need (icoutils
# reads the .exe's resources).
windows_packages=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 icoutils)
