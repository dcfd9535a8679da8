#!/bin/bash
# Makes a release's files in dist/ from a clean checkout of its tag
# v<version>: the Windows ZIP, the web page's ZIP, this Debian release's .deb
# (named for it: each release's is built against its own libraries, with its
# own Depends) and SHA256SUMS over them.
# They are the reproducible packages of scripts/build.sh, made in fresh build
# trees. It refuses, before building, a tree with uncommitted changes, a copy
# of the version that differs from project(VERSION), and a HEAD without the
# tag v<version>.
# Usage: release.sh [--check]   (--check: the refusals only, nothing built)
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
# shellcheck source=lib/version.sh
. "$(dirname "$0")/lib/version.sh"
start_script
cd "$repo_root"
[ "$#" -eq 0 ] || [ "$*" = --check ] || fail "usage: $0 [--check]"
# What the checks read with.
ensure_packages git jq

changes=$(git status --porcelain)
[ -z "$changes" ] ||
    fail "uncommitted changes: a release is made from a clean checkout of its tag; commit or stash these:" \
        "$changes"
check_version_copies
version=$(project_version)
tags=$(git tag --points-at HEAD)
grep -qxF "v$version" <<<"$tags" ||
    fail "HEAD: expected the tag v$version, the version of project(VERSION) in CMakeLists.txt, observed" \
        "${tags:-no tag}: check out the release's tag (git checkout v$version), or tag the release's commit" \
        "(git tag v$version); for another version, set it and its copies first (HACKING.md, Releasing)"
[ "$*" != --check ] || exit 0

debian=$(. /etc/os-release && echo "${VERSION_ID:-}")
[ -n "$debian" ] || fail "/etc/os-release: expected a Debian release's VERSION_ID (12, 13), observed none"
# Fresh trees: nothing of an earlier build or setting goes into a release.
rm -rf build/release build/windows build/web dist
for preset in release windows web; do
    bash scripts/build.sh "$preset"
done
mkdir dist
cp build/windows/simple-example-"$version"-windows-x86_64.zip dist/
cp build/web/simple-example-"$version"-web.zip dist/
cp build/release/simple-example_"$version"_amd64.deb dist/simple-example_"$version"+deb"$debian"_amd64.deb
(cd dist && sha256sum -- *.zip *.deb >SHA256SUMS)
step "Release $version for Debian $debian, in dist/ ($SECONDS s):"
(cd dist && ls -l -- * && cat SHA256SUMS)
