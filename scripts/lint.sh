#!/bin/bash
# Static checks: formatting everywhere, clang-tidy and cppcheck on the program,
# ShellCheck on the scripts, and the guides against the tree (scripts/check-guides.sh).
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

# A test defines no function of the shell library's under the same name (a
# caller of the library's would get the test's), except picture_also, the
# one the library leaves to tests.
mapfile -t library_functions < <(sed -n 's/^\([a-z_]*\)() {$/\1/p' scripts/lib/*.sh | grep -vx picture_also)
mapfile -t test_scripts < <(find tests -name '*.sh' | sort)
for script in "${test_scripts[@]}"; do
    while read -r function; do
        [[ " ${library_functions[*]} " != *" $function "* ]] ||
            fail "$script defines $function: expected a name of its own, observed the library's (scripts/lib)"
    done < <(sed -n 's/^\([a-z_]*\)() {$/\1/p' "$script")
done

# The guides against the tree (scripts/check-guides.sh), last.
quietly build/check-guides.log bash scripts/check-guides.sh
