# shellcheck shell=bash
# version: the project's version, project(VERSION) in CMakeLists.txt, and
# its copies, each of which must say the same: vcpkg.json's, the Debian
# changelog's latest entry (packaging/changelog.in) and CHANGELOG.md's latest
# released section.
# Sourcing it only defines.

[ -z "${version_sourced:-}" ] || return 0
version_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# project_version: the version in CMakeLists.txt, e.g. 1.0.0.
project_version() {
    local version
    version=$(sed -n 's/^project(simple-example VERSION \([0-9.]*\) .*/\1/p' "$repo_root/CMakeLists.txt")
    [ -n "$version" ] ||
        fail "CMakeLists.txt: expected project(simple-example VERSION X.Y.Z ...), observed none"
    echo "$version"
}

# check_version_copies: each copy says the project's version, or the script
# fails naming the file to mend.
check_version_copies() {
    local version copy observed
    version=$(project_version)
    for copy in vcpkg.json packaging/changelog.in CHANGELOG.md; do
        case "$copy" in
        vcpkg.json) observed=$(jq -r .version "$repo_root/$copy") ;;
        # Its first line: "simple-example (VERSION) unstable; ...".
        packaging/changelog.in) observed=$(sed -n '1s/^simple-example (\([^)]*\)).*/\1/p' "$repo_root/$copy") ;;
        # The first "## [VERSION] - DATE" (Unreleased comes before it).
        CHANGELOG.md) observed=$(sed -n 's/^## \[\([0-9][^]]*\)\].*/\1/p' "$repo_root/$copy" | head -n1) ;;
        esac
        [ "$observed" = "$version" ] ||
            fail "$copy: expected the version of project(VERSION) in CMakeLists.txt, \"$version\"," \
                "observed \"$observed\": make the two the same"
    done
}
