#!/bin/bash
# Builds the .deb and the Windows ZIP and checks them: lintian on the .deb;
# the .deb installed on this machine with apt-get, its program run from PATH
# on a private Xvfb and ended with Escape, its manual page and its desktop
# entry's Exec line; the ZIP's .exe and licences. simple-example is left as
# it was found: one installed before is put back afterwards (the tools the
# checks installed stay).
set -euo pipefail
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${frame_packages[@]}" \
    "${package_packages[@]}" "${windows_build_packages[@]}" lintian man-db

# Packages made before, possibly of another version, go first.
rm -f build/release/simple-example_*.deb build/windows/simple-example-*.zip
for preset in release windows; do
    build_preset "$preset"
    package_preset "$preset"
done
step "Checking the packages"

# The ZIP: one folder named like it, with one 64-bit console .exe that needs
# only Windows' own DLLs, the project's licence and GLFW's, which is linked
# into it.
zip=$(ls build/windows/simple-example-*-windows-x86_64.zip)
unzip -q "$zip" -d "$work/zip"
folder=$work/zip/$(basename "$zip" .zip)
for file in simple-example.exe LICENSE GLFW-LICENSE.md GLFW-VERSION.txt; do
    [ -f "$folder/$file" ] || fail "$zip holds no $(basename "$folder")/$file"
done
# It names the GLFW of the Linux build, which the .exe is built from.
glfw=$(dpkg-query -W -f='${source:Version}\n' libglfw3-dev | head -n1)
grep -qF "glfw3 $glfw) linked in" "$folder/GLFW-VERSION.txt" ||
    fail "$zip's GLFW-VERSION.txt: expected Debian's glfw3 $glfw linked in, observed: $(cat "$folder/GLFW-VERSION.txt")"
bash tests/wine/imports_test.sh "$folder/simple-example.exe" msvcrt

# lintian: no error and no warning, but for the placeholder maintainer
# address, which the PACKAGE_MAINTAINER cache variable replaces.
deb=$(ls build/release/simple-example_*_amd64.deb)
suppressed=
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if [[ $maintainer == *'<simple-example@localhost>' ]]; then
    suppressed=bogus-mail-host,bogus-mail-host-in-debian-changelog
fi
# lintian leaves files in TMPDIR; they go with $work.
if ! TMPDIR=$work lintian --fail-on error,warning --suppress-tags "$suppressed" "$deb" >"$work/lintian" 2>&1; then
    fail "lintian on $deb: expected no errors or warnings, observed:
$(grep -v '^running with root privileges' "$work/lintian")"
fi

# What is installed now, to be put back: its installed files repacked into a
# .deb (apt keeps no copy of a local .deb), and whether it was installed
# only as a dependency.
previous=
previous_auto=
if [ "$(dpkg-query -W -f='${db:Status-Status}' simple-example 2>/dev/null)" = installed ]; then
    ensure_packages dpkg-repack
    step "simple-example $(dpkg-query -W -f='${Version}' simple-example) is installed here:" \
        "keeping a copy to put back afterwards"
    (cd "$work" && quietly "$work/repack.log" as_root dpkg-repack simple-example)
    previous=$(ls "$work"/simple-example_*.deb)
    previous_auto=$(apt-mark showauto simple-example)
fi
restore_previous() {
    apt_get purge -y -qq simple-example >/dev/null 2>&1 || true
    [ -n "$previous" ] || return 0
    quietly build/apt-restore.log apt_get install -y "$previous"
    [ -z "$previous_auto" ] || as_root apt-mark auto simple-example >/dev/null
}
on_exit restore_previous
if [ -n "$previous" ]; then
    quietly build/apt-remove.log apt_get remove -y simple-example
fi

# The .deb, installed as a user would.
quietly build/apt-install.log apt_get install -y "$repo_root/$deb"
installed=$(command -v simple-example) || fail "simple-example is not on PATH after installing"
[ "$installed" = /usr/bin/simple-example ] || fail "installed at $installed, not /usr/bin"
manual=$(man -w simple-example 2>&1) || fail "man finds no page for simple-example: $manual"
page=$(MANWIDTH=80 man simple-example 2>/dev/null) || fail "man simple-example failed"
grep -q '^EXIT STATUS' <<<"$page" ||
    fail "the manual page at $manual: expected an EXIT STATUS section, observed none"
desktop=/usr/share/applications/simple-example.desktop
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry does not open a terminal"
bash tests/e2e/window_test.sh "$installed"
bash tests/package/desktop_entry_test.sh "$desktop"
echo "package test passed: $deb passes lintian, installs, runs from PATH and from its desktop" \
    "entry, and has its manual page; $zip holds the .exe and the licences"
