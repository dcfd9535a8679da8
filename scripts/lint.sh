#!/bin/bash
# Static checks: formatting everywhere, clang-tidy and cppcheck on the program,
# and ShellCheck on the scripts.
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
