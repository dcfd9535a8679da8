#!/bin/bash
# The guides against the tree: what README.md, HACKING.md and docs/ say of the
# repository's files, tests and presets is checked against what the
# repository and the configured dev tree hold. scripts/lint.sh runs it last;
# it configures the dev tree itself.
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" jq git
mkdir -p build
# The tests are the dev tree's (configuring a configured tree is quick).
quietly build/dev-configure.log cmake --preset dev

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
# hidden, each with its workflow when it has one, and nothing else.
table=$(sed -n '/^## Building: presets and workflows/,/^## /p' HACKING.md | grep -E '^\| `')
presented=$(cut -d'|' -f2 <<<"$table" | grep -o '`[^`]*`' | tr -d '`' | sort)
with_workflow=$(awk -F'|' '$4 ~ /[a-z]/ { print $2 }' <<<"$table" | grep -o '`[^`]*`' | tr -d '`' | sort)
configure_presets=$(jq -r '.configurePresets[] | select(.hidden != true) | .name' CMakePresets.json | sort)
workflows=$(jq -r '.workflowPresets[].name' CMakePresets.json | sort)
# table_differs WHAT EXPECTED PRESENTED: fails naming what the table lacks and
# what it has that is not there.
table_differs() {
    local missing extra
    missing=$(comm -23 <(echo "$2") <(echo "$3") | tr '\n' ' ')
    extra=$(comm -13 <(echo "$2") <(echo "$3") | tr '\n' ' ')
    [ -z "$missing$extra" ] ||
        fail "HACKING.md's presets table: expected $1 of CMakePresets.json, observed" \
            "${missing:+not presented: ${missing% }}${missing:+${extra:+; }}${extra:+presented but not there: ${extra% }}"
}
table_differs "every visible configure preset" "$configure_presets" "$presented"
table_differs "a workflow beside each workflow preset" "$workflows" "$with_workflow"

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
