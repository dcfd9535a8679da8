#!/bin/bash
# Unpacks the Wayland build of GLFW into DEST (DEST/libglfw.so.3): Debian's
# libglfw3-wayland of the installed libglfw3's version. It conflicts with
# libglfw3, so it is downloaded and unpacked, never installed.
# Usage: wayland_library.sh DEST
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
[ "$#" -eq 1 ] || fail "usage: $0 DEST"
dest=$1
version=$(dpkg-query -W -f='${Version}' libglfw3)
if [ -f "$dest/libglfw.so.3" ] && [ "$(cat "$dest/version" 2>/dev/null)" = "$version" ]; then
    exit 0
fi
download() {
    (cd "$work" && apt-get download -o APT::Sandbox::User=root "libglfw3-wayland=$version") \
        >"$work/download.log" 2>&1
}
# A machine whose packages were all there may never have read the lists.
if ! download; then
    quietly "$work/update.log" apt_get update -q
    quietly "$work/download.log" download
fi
quietly "$work/unpack.log" dpkg-deb -x "$work"/libglfw3-wayland_*.deb "$work/root"
rm -rf "$dest"
mkdir -p "$dest"
cp -a "$work"/root/usr/lib/*/libglfw.so.3* "$dest/"
echo "$version" >"$dest/version"
