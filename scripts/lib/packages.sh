# shellcheck shell=bash disable=SC2034 # lists for the scripts that source this
# packages: Debian packages: what each kind of work needs (the lists below),
# and installing what is missing, as root.
# Sourcing it only defines.

[ -z "${packages_sourced:-}" ] || return 0
packages_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# as_root COMMAND...: runs COMMAND as root, through sudo when not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        command -v sudo >/dev/null || fail "needs root or sudo for: $*"
        sudo "$@"
    fi
}

# ensure_packages PACKAGE...: installs the Debian packages that are missing,
# without their recommendations, showing apt's own progress.
ensure_packages() {
    local missing=() package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || missing+=("$package")
    done
    [ "${#missing[@]}" -gt 0 ] || return 0
    step "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
    step "(a fresh machine takes a minute or two; apt shows its progress)"
    apt_get update -q || fail "apt-get update failed"
    apt_get install -y -q --no-install-recommends "${missing[@]}" ||
        fail "could not install ${missing[*]}"
}

# apt_get ARG...: apt-get as root, never asking, waiting for another apt to finish.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# What building and running the program needs (jq: the scripts read the
# presets file).
build_packages=(cmake make g++ libglfw3-dev libgl-dev jq)
# What running it on a virtual X server, finding its window, sending it keys
# and taking pictures of it need (libgl1-mesa-dri: the software driver).
display_packages=(xvfb libgl1-mesa-dri xdotool imagemagick)
# What watching it frame by frame (xwd) and reading its window's properties
# (xwininfo, xprop) need.
frame_packages=(x11-apps x11-utils)
# What the test suite needs beyond those.
test_packages=(libgtest-dev libx11-dev valgrind "${frame_packages[@]}")
# What the static checks need.
lint_packages=(clang-format clang-tidy cppcheck shellcheck)
# What the benchmarks need.
bench_packages=(libbenchmark-dev libxdamage-dev libx11-dev)
# What making and checking the packages needs (CPack reads the binary with file).
package_packages=(dpkg-dev file unzip desktop-file-utils)
# What cross-building for Windows needs.
windows_build_packages=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
# The mingw-w64 built for the Universal C Runtime, which the suite tests
# beside the msvcrt one: Debian 13 has it, Debian 12 none.
windows_ucrt_packages=()
if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ]; then
    windows_ucrt_packages=(g++-mingw-w64-ucrt64 binutils-mingw-w64-ucrt64 mingw-w64-ucrt64-dev)
fi
# What building the web page needs (its GLFW and OpenGL are Emscripten's own).
web_build_packages=(emscripten)
# What testing it needs: headless Chromium, driven by Selenium through
# chromedriver, from Debian's Python (ImageMagick, of display_packages, reads
# its screenshots).
web_test_packages=(chromium chromium-driver python3-selenium)
# What testing that build needs: Wine runs it, icoutils reads its resources.
wine_packages=(wine wine64 icoutils)
# What the desktop tests need: window managers and their remote control,
# headless Wayland compositors with XWayland, a Wayland screenshot tool, a
# JSON reader for sway's answers, what the Wayland build of GLFW 3.3 (unpacked,
# not installed) loads, and the libdecor plugin that draws GLFW 3.4's frame.
desktop_packages=(openbox icewm wmctrl weston xwayland sway grim jq
    libwayland-client0 libwayland-cursor0 libwayland-egl1 libxkbcommon0 libegl1
    libdecor-0-plugin-1-cairo)
