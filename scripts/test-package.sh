#!/bin/bash
# Builds the .deb and the Windows ZIP and checks them: lintian on the .deb;
# the .deb installed on this machine with apt-get, its program run from PATH
# on a private Xvfb and ended with Escape, its manual page and its desktop
# entry's Exec line; the ZIP's .exe and licences. The machine is left as it
# was found: a simple-example installed before is put back afterwards.
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${package_packages[@]}" \
    "${windows_packages[@]}" lintian man-db

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
apt_get() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_program
rm -f build/release/simple-example_*.deb
quietly build/cpack-deb.log cpack --preset deb
build_preset windows
rm -f build/windows/simple-example-*.zip
quietly build/cpack-zip.log cpack --preset windows

# The ZIP: one 64-bit console .exe that needs only Windows' own DLLs, with
# the project's licence and GLFW's, which is linked into it.
zip=$(ls build/windows/simple-example-*-windows-x86_64.zip)
unzip -q "$zip" -d "$work/zip"
for file in bin/simple-example.exe bin/LICENSE bin/GLFW-LICENSE.md; do
    [ -f "$work/zip/$file" ] || die "$zip holds no $file"
done
bash tests/wine/imports_test.sh "$work/zip/bin/simple-example.exe"

# lintian: nothing but the placeholder maintainer address, which the
# PACKAGE_MAINTAINER cache variable replaces.
deb=$(ls build/release/simple-example_*_amd64.deb)
suppressed=
if dpkg-deb -f "$deb" Maintainer | grep -q '<simple-example@localhost>$'; then
    suppressed=bogus-mail-host,bogus-mail-host-in-debian-changelog
fi
if ! lintian --fail-on error,warning --suppress-tags "$suppressed" "$deb" >"$work/lintian" 2>&1; then
    grep -v '^running with root privileges' "$work/lintian" >&2
    die "lintian finds faults in $deb"
fi

# What is installed now, so that it can be put back: the installed files
# repacked into a .deb, and whether apt installed it only as a dependency.
previous=
if [ "$(dpkg-query -W -f='${db:Status-Status}' simple-example 2>/dev/null)" = installed ]; then
    ensure_packages dpkg-repack
    echo "simple-example $(dpkg-query -W -f='${Version}' simple-example) is installed:" \
        "saving it to put it back afterwards"
    (cd "$work" && quietly "$work/repack.log" $sudo dpkg-repack simple-example)
    previous=$(ls "$work"/simple-example_*.deb)
    previous_auto=$(apt-mark showauto simple-example)
    quietly build/apt-remove.log apt_get remove -y simple-example
fi
restore() {
    apt_get purge -y -qq simple-example >/dev/null 2>&1 || true
    if [ -n "$previous" ]; then
        quietly build/apt-restore.log apt_get install -y "$previous"
        [ -z "$previous_auto" ] || $sudo apt-mark auto simple-example >/dev/null
    fi
    rm -rf "$work"
}
trap restore EXIT

# The .deb, installed as a user would.
quietly build/apt-install.log apt_get install -y "$repo_root/$deb"
installed=$(command -v simple-example) || die "simple-example is not on PATH after installing"
[ "$installed" = /usr/bin/simple-example ] || die "installed at $installed, not /usr/bin"
manual=$(man -w simple-example 2>&1) || die "man finds no page for simple-example: $manual"
MANWIDTH=80 man simple-example 2>/dev/null | grep -q '^EXIT STATUS' ||
    die "the manual page at $manual shows no EXIT STATUS section"
desktop=/usr/share/applications/simple-example.desktop
[ -f "$desktop" ] || die "no desktop entry at $desktop"
desktop-file-validate "$desktop" || die "the desktop entry is not valid"
grep -qx 'Terminal=true' "$desktop" || die "the desktop entry does not open a terminal"
bash tests/e2e/window_test.sh "$installed"
bash tests/package/desktop_entry_test.sh "$desktop"
echo "package test passed: $deb passes lintian, installs, runs from PATH and from its desktop" \
    "entry, and has its manual page; $zip holds the .exe and the licences"
