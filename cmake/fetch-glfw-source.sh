#!/bin/bash
# Fetches GLFW's source from Debian's signed source package glfw3, of the
# given version, into DEST, for the Windows build. Only the build files and the
# library itself are extracted; DEST/DEBIAN-VERSION records the version.
# The machine's own apt configuration and state are left untouched: the
# source list is derived from it into a private directory.
# Usage: fetch-glfw-source.sh DEST VERSION
set -euo pipefail
# shellcheck source=../scripts/lib/archives.sh
. "$(dirname "$0")/../scripts/lib/archives.sh"
start_script
[ "$#" -eq 2 ] || fail "usage: $0 DEST VERSION"
dest=$1
version=$2
package=glfw3

# The same archives the machine installs from, as source entries.
mapfile -t sources < <(apt_sources | while IFS=$'\t' read -r uri suite components key; do
    echo "deb-src ${key:+[signed-by=$key] }$uri $suite $components"
done)
private_apt "${sources[@]}"
mkdir -p "$work/download"
# apt checks the archive's signature and, through it, every file's checksum.
if ! (cd "$work/download" &&
    apt-get "${private_apt_options[@]}" source --download-only "$package=$version") \
    >"$work/source.log" 2>&1; then
    failure_logs+=("$work/source.log")
    fail "could not download the source package $package=$version"
fi

# And once more here, the upstream archive against the .dsc's SHA-256.
dsc=$(ls "$work/download/${package}_${version#*:}.dsc")
orig=$(ls "$work/download/${package}_${version%-*}.orig.tar."*)
expected=$(awk -v name="$(basename "$orig")" '
    /^Checksums-Sha256:/ { in_list = 1; next }
    /^[^ ]/ { in_list = 0 }
    in_list && $3 == name { print $1 }' "$dsc")
actual=$(sha256sum "$orig" | cut -d' ' -f1)
[ -n "$expected" ] && [ "$expected" = "$actual" ] ||
    fail "$(basename "$orig")'s SHA-256: expected ${expected:-none} (from $(basename "$dsc")), observed $actual"

# The top-level build files, CMake/, include/ and src/; nothing else.
tar -tf "$orig" >"$work/members"
top=$(head -n1 "$work/members" | cut -d/ -f1)
grep -E "^$top/[^/]+\$" "$work/members" >"$work/wanted" || true
printf '%s\n' "$top/CMake/" "$top/include/" "$top/src/" >>"$work/wanted"
mkdir -p "$work/extract"
tar -xf "$orig" -C "$work/extract" --files-from="$work/wanted"
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
mv "$work/extract/$top" "$dest"
echo "$version" >"$dest/DEBIAN-VERSION"
