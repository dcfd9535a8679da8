#!/bin/bash
# The Windows build carries what Windows shows for a program: an icon in
# 16, 32, 48 and 256 pixels, version information with the project's version,
# and a manifest that asks for the user's own rights on Windows 7 to 11.
# Usage: resources_test.sh EXE VERSION
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
. "$(dirname "$0")/../../scripts/lib/common.sh"
start_script
[ "$#" -eq 2 ] || fail "usage: $0 EXE VERSION"
exe=$1
version=$2
# Every problem is collected, so that one run shows them all.
problems=()
problem() {
    problems+=("$*")
}

# The icon: the one icon group, with one image of each size.
wrestool --extract --type=14 "$exe" >"$work/icon.ico" 2>"$work/icon.err" || true
if [ ! -s "$work/icon.ico" ]; then
    problem "expected an icon group, found none: $(cat "$work/icon.err")"
else
    sizes=$(icotool --list "$work/icon.ico" | sed -nE 's/.*--width=([0-9]+) --height=\1 .*/\1/p' |
        sort -n | tr '\n' ' ')
    [ "$sizes" = "16 32 48 256 " ] ||
        problem "expected square icons of 16 32 48 256 pixels, observed: ${sizes:-none}"
fi

# The version resource: the fixed numbers, then the strings.
wrestool --extract --raw --type=16 "$exe" >"$work/version.res" || true
IFS=. read -r major minor patch <<<"$version"
expected_ms=$((major << 16 | minor))
expected_ls=$((patch << 16))
# VS_FIXEDFILEINFO: signature, structure version, file version (MS, LS),
# product version (MS, LS), each a 32-bit word.
read -r file_ms file_ls product_ms product_ls < <(od -An -v -tu4 -w4 "$work/version.res" |
    awk '$1 == 4277077181 { found = NR } found && NR > found + 1 && NR <= found + 5 { printf "%s ", $1 }
         END { print "" }')
for pair in "file:$file_ms:$file_ls" "product:$product_ms:$product_ls"; do
    IFS=: read -r which ms ls <<<"$pair"
    if [ "${ms:-}" != "$expected_ms" ] || [ "${ls:-}" != "$expected_ls" ]; then
        problem "expected the fixed $which version $version.0 ($expected_ms, $expected_ls)," \
            "observed (${ms:-none}, ${ls:-none})"
    fi
done
# The strings are UTF-16: each key is followed, after padding, by its value.
iconv -c -f UTF-16LE -t UTF-8 "$work/version.res" | tr '\0' '\n' >"$work/version.txt"
string_value() {
    awk -v key="$1" 'found && length($0) > 0 { print; exit } $0 ~ key "$" { found = 1 }' \
        "$work/version.txt"
}
while IFS='|' read -r key expected; do
    observed=$(string_value "$key")
    # shellcheck disable=SC2053 # the expected values are patterns
    [[ "$observed" == $expected ]] ||
        problem "expected $key to be \"$expected\", observed \"$observed\""
done <<EXPECTED
ProductName|Simple example
ProductVersion|$version
FileVersion|$version
FileDescription|Simple example: *
LegalCopyright|Copyright (c) 2026 the simple-example authors*
OriginalFilename|simple-example.exe
EXPECTED

# The manifest: as invoker, and each supported Windows named.
wrestool --extract --raw --type=24 "$exe" >"$work/manifest.xml" || true
grep -q 'requestedExecutionLevel level="asInvoker"' "$work/manifest.xml" ||
    problem "expected a manifest asking for asInvoker, observed: $(head -c 2000 "$work/manifest.xml")"
while read -r guid name; do
    grep -qi "supportedOS Id=\"{$guid}\"" "$work/manifest.xml" ||
        problem "expected the manifest to name $name as supported ({$guid}), it does not"
done <<'GUIDS'
35138b9a-5d96-4fbd-8e2d-a2440225f93a Windows 7
4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 Windows 8
1f676c76-80e1-4239-95bb-83d0f6d0da78 Windows 8.1
8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a Windows 10 and 11
GUIDS
[ "${#problems[@]}" -eq 0 ] || fail "$(printf '\n  %s' "${problems[@]}")"
