#!/bin/bash
# The tests that load GLFW (scene, handlers, e2e.*, desktop.*), run against
# the newest GLFW that Debian testing carries, whatever its version: testing's
# libglfw3 binary package is downloaded through a private apt reading this
# machine's own archive (private_apt, scripts/lib/archives.sh), unpacked
# here, never installed, and loaded with LD_LIBRARY_PATH. Every test checks
# that it loads that library (TEST_GLFW_VERSION, scripts/lib/glfw.sh).
# Usage: test-glfw-testing.sh   (builds the dev preset first)
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
# shellcheck source=lib/archives.sh
. "$(dirname "$0")/lib/archives.sh"
start_script
cd "$repo_root"
started=$(now_ms)

preset_packages dev
ensure_packages "${packages[@]}" debian-archive-keyring
build_preset dev

step "Reading Debian testing's package index"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive=$(archive_uri "$codename")
[ -n "$archive" ] || fail "this machine's apt sources: expected a deb entry for $codename, observed none"
private_apt "deb [signed-by=$archive_keyring] $archive testing main"
if [ -n "$private_apt_expired" ]; then
    echo "Note: testing's index here expired on $private_apt_expired; accepted as it is" \
        "(Acquire::Check-Valid-Until=false), its signature checked against $archive_keyring"
fi

step "Downloading and unpacking testing's libglfw3"
mkdir -p "$work/download"
download() {
    (cd "$work/download" && apt-get "${private_apt_options[@]}" download libglfw3/testing)
}
quietly "$work/download.log" download
deb=$(compgen -G "$work/download/libglfw3_*.deb") || fail "apt's download: expected libglfw3_*.deb, observed none"
package_version=$(dpkg-deb -f "$deb" Version)
quietly "$work/unpack.log" dpkg-deb -x "$deb" "$work/glfw"
library=$(compgen -G "$work/glfw/usr/lib/*/libglfw.so.3") ||
    fail "libglfw3 $package_version: expected usr/lib/*/libglfw.so.3 in it, observed none"
library=$(dirname "$library")

# The library that a program loads with it, as GLFW reports itself.
TEST_GLFW_VERSION=$(LD_LIBRARY_PATH=$library glfw_version)
upstream=${package_version#*:}
upstream=${upstream%-*}
[[ $TEST_GLFW_VERSION == "$upstream"[.\ ]* ]] ||
    fail "the unpacked library: expected GLFW $upstream (libglfw3 $package_version), observed \"$TEST_GLFW_VERSION\""
echo "Debian testing carries libglfw3 $package_version: GLFW $TEST_GLFW_VERSION"

step "Running the tests that load GLFW against it"
export LD_LIBRARY_PATH=$library TEST_GLFW_VERSION
ctest --preset dev -R '^(scene|handlers|e2e\.|desktop\.)' ||
    fail "the tests against GLFW $TEST_GLFW_VERSION (libglfw3 $package_version from testing) failed (see above)"
echo "GLFW $TEST_GLFW_VERSION from Debian testing passed in $((($(now_ms) - started + 500) / 1000)) s"
