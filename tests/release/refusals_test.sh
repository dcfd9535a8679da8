#!/bin/bash
# scripts/release.sh refuses, before building anything, what is not a
# release: a tree with changes, a HEAD without the tag v<version>, a copy of
# the version that differs from project(VERSION); and it lets a tagged
# commit whose copies agree through. Each case is a fresh repository of this
# tree's files, one commit tagged v<version>, changed as the case says, then
# `release.sh --check`.
# Usage: refusals_test.sh
set -euo pipefail
# shellcheck source=../../scripts/lib/version.sh
. "$(dirname "$0")/../../scripts/lib/version.sh"
start_script
version=$(project_version)
tree=$work/tree

# The release as made once, copied afresh for each case.
release=$work/release
make_release() {
    mkdir "$release"
    (cd "$repo_root" && tar -cf - CMakeLists.txt vcpkg.json CHANGELOG.md packaging/changelog.in scripts) |
        tar -xf - -C "$release"
    git -C "$release" -c init.defaultBranch=main init -q
    tree=$release commit_all "the release"
    git -C "$release" tag "v$version"
}
# commit_all MESSAGE: commits all of the tree.
commit_all() {
    git -C "$tree" add -A
    git -C "$tree" -c user.name=test -c user.email=test@localhost commit -q --allow-empty -m "$1"
}
# set_version FILE VERSION: FILE's first mention of the project's version becomes VERSION.
set_version() {
    sed -i "0,/${version//./\\.}/s//$2/" "$tree/$1"
}

make_release
# case | what is done to the tagged release | the refusal's words (none: it passes)
while IFS='|' read -r name setup expected; do
    rm -rf "$tree"
    cp -a "$release" "$tree"
    (eval "$setup") >"$work/setup.log" 2>&1 || fail "$name: setting up ($setup) failed: $(cat "$work/setup.log")"
    status=0
    TMPDIR=$work bash "$tree/scripts/release.sh" --check >"$work/release.log" 2>&1 || status=$?
    observed="status $status, saying: $(cat "$work/release.log")"
    if [ -z "$expected" ]; then
        [ "$status" -eq 0 ] || fail "$name: expected release.sh --check to pass, observed $observed"
    else
        [ "$status" -ne 0 ] && grep -qF -- "$expected" "$work/release.log" ||
            fail "$name: expected a refusal saying \"$expected\", observed $observed"
    fi
done <<CASES
the tagged release|:|
every copy at a new version, tagged so|for f in CMakeLists.txt vcpkg.json packaging/changelog.in CHANGELOG.md; do set_version \$f 9.9.9; done; commit_all bump; git -C "\$tree" tag v9.9.9|
a changed file|echo change >>"\$tree/CMakeLists.txt"|uncommitted changes: a release is made from a clean checkout of its tag; commit or stash
a new file|touch "\$tree/notes.txt"|uncommitted changes
HEAD with no tag|git -C "\$tree" tag -d v$version|expected the tag v$version, the version of project(VERSION) in CMakeLists.txt, observed no tag: check out
a commit after the tag|commit_all later|observed no tag
a tag that is not the version|git -C "\$tree" tag -d v$version; git -C "\$tree" tag v9.9.9|expected the tag v$version, the version of project(VERSION) in CMakeLists.txt, observed v9.9.9
vcpkg.json differs|set_version vcpkg.json 9.9.9; commit_all copy; git -C "\$tree" tag -f v$version|vcpkg.json: expected the version of project(VERSION) in CMakeLists.txt, "$version", observed "9.9.9"
the Debian changelog differs|set_version packaging/changelog.in 9.9.9; commit_all copy; git -C "\$tree" tag -f v$version|packaging/changelog.in: expected
CHANGELOG.md differs|set_version CHANGELOG.md 9.9.9; commit_all copy; git -C "\$tree" tag -f v$version|CHANGELOG.md: expected
CASES
