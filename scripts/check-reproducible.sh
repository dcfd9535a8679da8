#!/bin/bash
# Checks that the packages are reproducible: two clean clones of the last
# commit, in folders of different names and depths, each build the .deb and
# the Windows ZIP, and the two sets must be byte-identical (a work tree with
# nothing uncommitted stands in for the first clone). On a difference it
# keeps both sets in build/reproducible/ and lists what differs.
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
ensure_packages git "${build_packages[@]}" "${package_packages[@]}" "${windows_build_packages[@]}"

commit=$(git rev-parse HEAD)
clones=("$work/one" "$work/second/clone")
# A work tree with nothing uncommitted (CI's clone) is the commit itself: its
# own build trees, brought up to date, stand in for the first clone's, so
# that CI does not build the packages that scripts/test-package.sh has just
# built a third time.
if [ -z "$(git status --porcelain)" ]; then
    clones[0]=$repo_root
fi
started=$SECONDS

for clone in "${clones[@]}"; do
    if [ "$clone" = "$repo_root" ]; then
        step "Building both packages of ${commit:0:12} in this work tree, which holds nothing uncommitted"
        # Packages made before, possibly of another version, go first.
        rm -f build/release/simple-example_*.deb build/windows/simple-example-*.zip
    else
        step "Building both packages of ${commit:0:12} in a clean clone, $clone (about 2 minutes)"
        git clone -q --no-checkout "$repo_root" "$clone"
        git -C "$clone" checkout -q --detach "$commit"
    fi
    # build.sh builds each and makes its package.
    for preset in release windows; do
        bash "$clone/scripts/build.sh" "$preset"
    done
done

status=0
for package in release/simple-example_*_amd64.deb windows/simple-example-*-windows-x86_64.zip; do
    first=$(compgen -G "${clones[0]}/build/$package") || fail "the first clone made no $package"
    second=$(compgen -G "${clones[1]}/build/$package") || fail "the second clone made no $package"
    name=$(basename "$first")
    if cmp -s "$first" "$second"; then
        echo "$name: identical ($(sha256sum "$first" | cut -c1-16))"
        continue
    fi
    status=1
    echo "$name: the two builds differ" >&2
    mkdir -p build/reproducible/one build/reproducible/two
    cp "$first" build/reproducible/one/
    cp "$second" build/reproducible/two/
    for side in one two; do
        copy=build/reproducible/$side/$name
        case "$name" in
        *.deb) dpkg-deb -R "$copy" "$work/extract-$side" && dpkg-deb -c "$copy" >"$work/$side.list" ;;
        *.zip) unzip -q "$copy" -d "$work/extract-$side" && zipinfo -l "$copy" >"$work/$side.list" ;;
        esac
    done
    echo "Members (names, modes, sizes, times):" >&2
    diff "$work/one.list" "$work/two.list" >&2 || true
    echo "Contents:" >&2
    diff -rq "$work/extract-one" "$work/extract-two" >&2 || true
    rm -rf "$work/one.list" "$work/two.list" "$work/extract-one" "$work/extract-two"
    echo "Both kept in build/reproducible/; diffoscope (Debian package diffoscope) shows" \
        "every difference: diffoscope build/reproducible/{one,two}/$name" >&2
done
[ "$status" -eq 0 ] || fail "the two clean builds gave different packages (see above)"
echo "Reproducible: both clones gave the same .deb and ZIP ($((SECONDS - started)) s)"
