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

# The presets file is one that Visual Studio and VS Code read themselves
# (schema version 5 at most, included files too); each visible preset is
# offered on one host only, as CMake here agrees for Linux; the Windows one
# has Microsoft's shape: Ninja in the x64 compiler's environment, vcpkg's
# toolchain, vcpkg building with the same Visual Studio, no generator version.
presets_lint() {
    local file version offered cmake_listed jq_listed settings expected kind windows_presets
    for file in CMakePresets.json $(jq -r '.include[]?' CMakePresets.json); do
        version=$(jq -r .version "$file")
        [ "$version" -le 5 ] ||
            fail "$file: expected schema version 5 at most (what Visual Studio reads), observed $version"
    done
    offered=$(jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json)
    awk '$4 == $5 { print $1 " " $2 ": offered on " ($4 == "true" ? "both hosts" : "neither host") }' \
        <<<"$offered" >build/presets-hosts.log
    [ ! -s build/presets-hosts.log ] ||
        fail "CMakePresets.json: expected each visible preset on Linux or on Windows, observed" \
            "$(paste -sd';' build/presets-hosts.log)"
    awk 'NR == FNR { if ($1 == "configurePresets") host[$2] = $4 $5; next }
        $1 != "configurePresets" && host[$3] != $4 $5 { print $1 " " $2 " (of " $3 ")" }' \
        <(echo "$offered") <(echo "$offered") >build/presets-hosts.log
    [ ! -s build/presets-hosts.log ] ||
        fail "CMakePresets.json: expected build and test presets on their configure preset's host," \
            "observed otherwise for $(paste -sd';' build/presets-hosts.log)"
    for kind in configure build test; do
        cmake_listed=$(cmake --list-presets="$kind" 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p' | sort)
        jq_listed=$(awk -v kind="${kind}Presets" '$1 == kind && $4 == "true" { print $2 }' <<<"$offered" | sort)
        [ "$cmake_listed" = "$jq_listed" ] ||
            fail "$kind presets on Linux: expected CMake's list, \"${cmake_listed//$'\n'/ }\", observed" \
                "scripts/lib/presets.jq's \"${jq_listed//$'\n'/ }\""
    done
    mapfile -t windows_presets < <(awk '$1 == "configurePresets" && $5 == "true" { print $2 }' <<<"$offered")
    [ "${#windows_presets[@]}" -eq 1 ] ||
        fail "CMakePresets.json: expected one configure preset on Windows, observed ${#windows_presets[@]}:" \
            "${windows_presets[*]}"
    settings=$(jq -cS -L scripts/lib "include \"presets\"; presets_settings(\"${windows_presets[0]}\")" \
        CMakePresets.json)
    expected=$(jq -cS -n '{generator: "Ninja", architecture: {value: "x64", strategy: "external"},
        toolchainFile: "$env{VCPKG_ROOT}/scripts/buildsystems/vcpkg.cmake",
        environment: {VCPKG_VISUAL_STUDIO_PATH: "$env{VSINSTALLDIR}"}}')
    [ "$settings" = "$expected" ] ||
        fail "the Windows preset ${windows_presets[0]}: expected $expected, observed $settings"
    ! grep -n '"Visual Studio [0-9]' CMakePresets.json >build/presets-hosts.log ||
        fail "CMakePresets.json: expected no Visual Studio generator version, observed" \
            "$(cat build/presets-hosts.log)"
}
presets_lint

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

# The tests: every row of tests/time-limits.txt names a test that the dev tree
# registers, or one its header allows to exist only in some configurations;
# every test name the guides mention is one of those rows (the suite).
limits=tests/time-limits.txt
mapfile -t registered < <(ctest --test-dir build/dev -N | sed -n 's/^ *Test *#[0-9]*: //p')
elsewhere=$(sed -n 's/^# only-in-some-configurations: //p' "$limits")
[ -n "$elsewhere" ] || fail "$limits: expected an \"# only-in-some-configurations: REGEX\" line, observed none"
mapfile -t suite < <(grep -v '^#' "$limits" | awk 'NF { print $1 }')
for name in "${suite[@]}"; do
    [[ " ${registered[*]} " == *" $name "* ]] || [[ $name =~ $elsewhere ]] ||
        fail "$limits names $name: expected a test that the dev tree registers (ctest --test-dir build/dev -N), observed none"
done
for doc in README.md HACKING.md docs/desktops.md docs/known-limits.md; do
    mapfile -t names < <(grep -o '`[^`]*`' "$doc" | tr -d '`' |
        grep -E '^(scene|handlers|(e2e|wine|windows|desktop)\.[a-z0-9_.]*[a-z0-9_])$' |
        grep -vE '\.(sh|cpp|h|cmake|txt|md|json)$' | sort -u || true)
    for name in "${names[@]+"${names[@]}"}"; do
        # A UCRT test takes its twin's row (the file's header).
        [[ " ${suite[*]} " == *" $name "* ]] || [[ " ${suite[*]} " == *" ${name/.ucrt./.} "* ]] ||
            fail "$doc names the test $name: expected a row of $limits, observed none"
    done
done

# HACKING's table of presets presents every configure preset that is not
# hidden, each with the host it is offered on, and nothing else.
table=$(sed -n '/^## Building: presets/,/^## /p' HACKING.md | grep -E '^\| `')
presented=$(awk -F'|' '{ n = split($2, names, "`"); for (i = 2; i <= n; i += 2) print names[i], $3 }' <<<"$table" |
    tr -s ' ' | sed 's/ $//' | sort)
configure_presets=$(jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json |
    awk '$1 == "configurePresets" { print $2, ($4 == "true" ? "Linux" : "Windows") }' | sort)
missing=$(comm -23 <(echo "$configure_presets") <(echo "$presented") | paste -sd';')
extra=$(comm -13 <(echo "$configure_presets") <(echo "$presented") | paste -sd';')
[ -z "$missing$extra" ] ||
    fail "HACKING.md's presets table: expected every visible configure preset of CMakePresets.json" \
        "with its host, observed${missing:+ not presented: $missing}${extra:+ presented but not there: $extra}"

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

# Each limit keeps the rule of the file's header: at least three times the
# slowest run of its row, and at least 30 s.
grep -v '^#' "$limits" | awk 'NF && ($2 < 3 * $3 || $2 < 30) {
        printf "%s: %s s, expected at least 30 s and three times its slowest run (%s s)\n", $1, $2, $3; bad = 1 }
    END { exit bad }' >build/limits-rule.log ||
    fail "$limits: limits below the rule: $(cat build/limits-rule.log)"

# Visual Studio's builds get the GLFW of vcpkg's pinned baseline, which the
# guides name: HACKING.md names the commit in full, so that moving it brings
# a maintainer to what they say.
baseline=$(sed -n 's/^ *"builtin-baseline": "\([0-9a-f]\{40\}\)",*$/\1/p' vcpkg.json)
[ -n "$baseline" ] || fail "vcpkg.json: expected a builtin-baseline (a vcpkg commit), observed none"
grep -q "$baseline" HACKING.md || fail "HACKING.md: expected it to name vcpkg.json's baseline" \
    "$baseline, observed it nowhere"
