#!/bin/bash
# Makes GLFW's Wayland code ready for the Wayland tests. Where the installed
# GLFW has it (3.4), that library is used as it is, and DEST stays empty;
# where it is a library of its own (3.3: Debian's libglfw3-wayland, which
# conflicts with libglfw3), the package of the installed version is
# downloaded and unpacked into DEST (DEST/libglfw.so.3), never installed.
# Either way, the library the Wayland tests load must report Wayland.
# Usage: wayland_library.sh DEST   (TEST_HELPERS names the tests' helpers)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
# shellcheck source=../../scripts/lib/packages.sh
. "$(dirname "$0")/../../scripts/lib/packages.sh"
start_script
[ "$#" -eq 1 ] || fail "usage: $0 DEST"
dest=$1
package=$(wayland_package)
if [ -z "$package" ]; then
    rm -rf "$dest"
    mkdir -p "$dest"
else
    version=$(dpkg-query -W -f='${Version}' libglfw3)
    if [ ! -f "$dest/libglfw.so.3" ] || [ "$(cat "$dest/version" 2>/dev/null)" != "$version" ]; then
        download() {
            (cd "$work" && apt-get download -o APT::Sandbox::User=root "$package=$version") \
                >"$work/download.log" 2>&1
        }
        # A machine whose packages were all there may never have read the lists.
        if ! download; then
            quietly "$work/update.log" apt_get update -q
            quietly "$work/download.log" download
        fi
        quietly "$work/unpack.log" dpkg-deb -x "$work/${package}_"*.deb "$work/root"
        rm -rf "$dest"
        mkdir -p "$dest"
        cp -a "$work"/root/usr/lib/*/libglfw.so.3* "$dest/"
        echo "$version" >"$dest/version"
    fi
fi
GLFW_WAYLAND_LIBRARY=$dest use_wayland_library
