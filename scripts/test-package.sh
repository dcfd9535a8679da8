#!/bin/bash
# Builds the .deb and the Windows ZIP, installs the .deb on this machine with
# apt-get, runs the installed program from PATH on a private Xvfb, ends it
# with Escape, and removes the package again. Checks that the ZIP holds the .exe.
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${package_packages[@]}" \
    "${windows_build_packages[@]}"

build_preset release
rm -f build/release/simple-example_*.deb
quietly build/cpack-deb.log cpack --preset deb
build_preset windows
rm -f build/windows/simple-example-*.zip
quietly build/cpack-zip.log cpack --preset windows

# The ZIP: one 64-bit console .exe that needs only Windows' own DLLs.
zip=$(ls build/windows/simple-example-*-windows-x86_64.zip)
unzip_dir=$(mktemp -d)
remove_unzip_dir() { rm -rf "$unzip_dir"; }
on_exit remove_unzip_dir
unzip -q "$zip" -d "$unzip_dir"
[ -f "$unzip_dir/bin/simple-example.exe" ] || fail "$zip holds no bin/simple-example.exe"
bash tests/wine/imports_test.sh "$unzip_dir/bin/simple-example.exe"

# The .deb, installed as a user would.
deb=$(ls build/release/simple-example_*_amd64.deb)
if dpkg-query -W simple-example >/dev/null 2>&1; then
    fail "simple-example is already installed here; remove it first"
fi
quietly build/apt-install.log as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y "$repo_root/$deb"
remove_package() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq simple-example >/dev/null || true
}
on_exit remove_package

installed=$(command -v simple-example) || fail "simple-example is not on PATH after installing"
[ "$installed" = /usr/bin/simple-example ] || fail "installed at $installed, not /usr/bin"
desktop=/usr/share/applications/simple-example.desktop
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry does not open a terminal"
bash tests/e2e/window_test.sh "$installed"
echo "package test passed: $deb installs, runs from PATH and ends with Escape; $zip holds the .exe"
