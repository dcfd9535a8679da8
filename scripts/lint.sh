#!/bin/bash
# Static checks: formatting everywhere, clang-tidy and cppcheck on the program,
# and ShellCheck on the scripts.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${lint_packages[@]}" "${test_packages[@]}"

mkdir -p build
mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
[ "${#sources[@]}" -gt 0 ] || die "no sources found"
if ! clang-format --dry-run --Werror "${sources[@]}" 2>build/format.log; then
    cat build/format.log >&2
    rm -f build/format.log
    die "not formatted: run clang-format -i on the files above"
fi
rm -f build/format.log

# compile_commands.json for clang-tidy.
quietly build/release-configure.log cmake --preset release
quietly build/clang-tidy.log clang-tidy --quiet -p build/release src/*.cpp
quietly build/cppcheck.log cppcheck --enable=warning,style,performance,portability \
    --std=c++17 --inline-suppr --error-exitcode=1 --quiet -I src \
    --suppress=missingIncludeSystem src/
mapfile -t scripts < <(find scripts tests -name '*.sh' | sort)
quietly build/shellcheck.log shellcheck --severity=warning "${scripts[@]}" .ci/run
