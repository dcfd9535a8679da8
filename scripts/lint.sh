#!/bin/bash
# Static checks: formatting everywhere, clang-tidy and cppcheck on the program,
# ShellCheck on the scripts, and the guides against the tree.
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${lint_packages[@]}" "${test_packages[@]}"
mkdir -p build

mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
[ "${#sources[@]}" -gt 0 ] || fail "C++ sources: expected some under src, tests and bench, observed none"
quietly build/format.log clang-format --dry-run --Werror "${sources[@]}"

# compile_commands.json for clang-tidy.
quietly build/dev-configure.log cmake --preset dev
quietly build/clang-tidy.log clang-tidy --quiet -p build/dev src/*.cpp
quietly build/cppcheck.log cppcheck --enable=warning,style,performance,portability \
    --std=c++17 --inline-suppr --error-exitcode=1 --quiet -I src \
    --suppress=missingIncludeSystem src/
mapfile -t scripts < <(find scripts tests cmake -name '*.sh' | sort)
quietly build/shellcheck.log shellcheck --severity=warning "${scripts[@]}" .ci/run

# The guides name files and show real failure reports: every repository path
# they name exists, and each "at"/"from FILE:LINE (FUNCTION)" line of a report
# still points into that function.
for doc in README.md HACKING.md docs/desktops.md docs/known-limits.md; do
    mapfile -t paths < <(grep -o '`[^`]*`' "$doc" | tr -d '`' |
        grep -E '^(\.ci|bench|cmake|docs|packaging|scripts|src|tests)/[^ *{<]*$' || true)
    for path in "${paths[@]+"${paths[@]}"}"; do
        [ -e "$path" ] || fail "$doc names $path: expected it in the repository, observed none"
    done
done
grep -E '^  (at|from) [^ ]+:[0-9]+ \([a-z_]+\)$' HACKING.md |
    while read -r _ location function; do
        file=${location%:*} line=${location##*:} function=${function//[()]/}
        [ -f "$file" ] || fail "HACKING.md's report names $file: expected it in the repository, observed none"
        [ "$function" != main ] || continue
        within=$(head -n "$line" "$file" | sed -n 's/^\([a-z_]*\)() {$/\1/p' | tail -n1)
        [ "$within" = "$function" ] ||
            fail "HACKING.md's report: expected $file:$line in $function, observed it in ${within:-no function}"
    done
# Visual Studio's builds get the GLFW of vcpkg's pinned baseline, which the
# guides name: HACKING.md names the commit in full, so that moving it brings
# a maintainer to what they say.
baseline=$(sed -n 's/^ *"builtin-baseline": "\([0-9a-f]\{40\}\)",*$/\1/p' vcpkg.json)
[ -n "$baseline" ] || fail "vcpkg.json: expected a builtin-baseline (a vcpkg commit), observed none"
grep -q "$baseline" HACKING.md || fail "HACKING.md: expected it to name vcpkg.json's baseline" \
    "$baseline and its glfw3 version (README.md says it too), observed neither"
