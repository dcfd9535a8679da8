#!/bin/bash
# The guides against the tree: what README.md, HACKING.md and docs/ say of the
# repository's files, tests, labels, CI steps, versions, figures and links is
# checked against what the repository, the code and the configured dev tree
# hold; so is the version's copy in vcpkg.json. scripts/lint.sh runs it last; it configures the dev tree itself.
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" jq git
mkdir -p build
# The tests and labels are the dev tree's (configuring a configured tree is quick).
quietly build/dev-configure.log cmake --preset dev

# The guides that say what is true now; docs/measurements.md is a dated record
# and keeps the names of its day.
mapfile -t guides < <(printf '%s\n' README.md BUILDING.md HACKING.md docs/*.md | grep -vx docs/measurements.md)

# section FILE HEADING: the lines of FILE's "## HEADING" section.
section() {
    awk -v heading="## $2" '$0 == heading { on = 1; next } on && /^## / { exit } on' "$1"
}
# first_code_block: the lines of the first fenced block of its input.
first_code_block() {
    awk '/^```/ { n++; next } n == 1'
}
# set_differs WHAT EXPECTED OBSERVED: fails when the two sorted lists differ,
# naming what is missing and what is extra.
set_differs() {
    local missing extra
    missing=$(comm -23 <(echo "$2") <(echo "$3") | tr '\n' ' ')
    extra=$(comm -13 <(echo "$2") <(echo "$3") | tr '\n' ' ')
    [ -z "$missing$extra" ] ||
        fail "$1, observed ${missing:+missing: ${missing% }}${missing:+${extra:+; }}${extra:+not expected: ${extra% }}"
}

# The guides name files and show real failure reports: every repository path
# they name exists, and each "at"/"from FILE:LINE (FUNCTION)" line of a report
# still points into that function.
for doc in "${guides[@]}"; do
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
for doc in "${guides[@]}"; do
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
table=$(section HACKING.md 'Building: presets' | grep -E '^\| `')
presented=$(awk -F'|' '{ n = split($2, names, "`"); for (i = 2; i <= n; i += 2) print names[i], $3 }' <<<"$table" |
    tr -s ' ' | sed 's/ $//' | sort)
configure_presets=$(jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json |
    awk '$1 == "configurePresets" { print $2, ($4 == "true" ? "Linux" : "Windows") }' | sort)
set_differs "HACKING.md's presets table: expected every visible configure preset of CMakePresets.json with its host" \
    "$configure_presets" "$presented"

# HACKING says which presets make warnings errors and which do not: the
# presets' own cache variables, inherited ones merged in.
sentence=$(tr '\n' ' ' <HACKING.md | tr -s ' ' | grep -o 'Warnings are errors (`CMAKE_COMPILE_WARNING_AS_ERROR`) in [^.]*, so a newer' || true)
[ -n "$sentence" ] || fail "HACKING.md: expected a sentence \"Warnings are errors (\`CMAKE_COMPILE_WARNING_AS_ERROR\`) in ..., not in ..., so a newer\", observed none"
warnings_as_errors=$(jq -r -L scripts/lib 'include "presets"; . as $root | .configurePresets[] | select(.hidden != true)
    | "\(.name) \(presets_merged($root; "configurePresets"; "cacheVariables").CMAKE_COMPILE_WARNING_AS_ERROR // "OFF")"' \
    CMakePresets.json)
said_on=${sentence%%, not in *} said_on=${said_on#*\`)}
said_off=${sentence#*, not in }
set_differs "HACKING.md's presets whose warnings are errors: expected those with CMAKE_COMPILE_WARNING_AS_ERROR ON" \
    "$(awk '$2 == "ON" { print $1 }' <<<"$warnings_as_errors" | sort)" \
    "$(grep -o '`[^`]*`' <<<"$said_on" | tr -d '`' | sort)"
set_differs "HACKING.md's presets whose warnings are not errors: expected the others" \
    "$(awk '$2 != "ON" { print $1 }' <<<"$warnings_as_errors" | sort)" \
    "$(grep -o '`[^`]*`' <<<"$said_off" | tr -d '`' | sort)"

# Each limit keeps the rule of the file's header: at least three times the
# slowest run of its row, and at least 30 s.
grep -v '^#' "$limits" | awk 'NF && ($2 < 3 * $3 || $2 < 30) {
        printf "%s: %s s, expected at least 30 s and three times its slowest run (%s s)\n", $1, $2, $3; bad = 1 }
    END { exit bad }' >build/limits-rule.log ||
    fail "$limits: limits below the rule: $(cat build/limits-rule.log)"

# Visual Studio's builds get the GLFW of vcpkg's pinned baseline, which the
# guides name: docs/windows.md names the commit in full, so that moving it
# brings a maintainer to what they say.
baseline=$(sed -n 's/^ *"builtin-baseline": "\([0-9a-f]\{40\}\)",*$/\1/p' vcpkg.json)
[ -n "$baseline" ] || fail "vcpkg.json: expected a builtin-baseline (a vcpkg commit), observed none"
grep -q "$baseline" docs/windows.md || fail "docs/windows.md: expected it to name vcpkg.json's baseline" \
    "$baseline, observed it nowhere"

# One fast loop: the code block of HACKING's "The fast loop" is the first of
# the README's "More", word for word.
hacking_loop=$(section HACKING.md 'The fast loop' | first_code_block)
readme_loop=$(section README.md 'More' | first_code_block)
[ -n "$hacking_loop" ] && [ "$hacking_loop" = "$readme_loop" ] ||
    fail "the fast loop: expected the README's \"More\" to show HACKING's lines, observed:" \
        "HACKING \"${hacking_loop//$'\n'/ | }\", README \"${readme_loop//$'\n'/ | }\""

# Links into a heading only work while the heading keeps its words: every
# link with a fragment resolves to a heading of its file, by GitHub's anchors.
# anchors FILE: its headings' anchors (lowercased, punctuation but '-' and '_'
# dropped, spaces to '-', a repeated one numbered), code blocks aside.
anchors() {
    awk '/^```/ { code = !code } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
        LC_ALL=C.UTF-8 sed 's/[[:upper:]]/\L&/g; s/[^[:alnum:] _-]//g; s/ /-/g' |
        awk '{ n = seen[$0]++; print n ? $0 "-" n : $0 }'
}
for doc in README.md BUILDING.md HACKING.md docs/*.md; do
    while IFS='#' read -r target fragment; do
        file=$doc
        [ -z "$target" ] || file=$(realpath -m --relative-to=. "$(dirname "$doc")/$target")
        [ -f "$file" ] || fail "$doc links to $target#$fragment: expected the file $file, observed none"
        anchors "$file" | grep -qxF -- "$fragment" ||
            fail "$doc links to $target#$fragment: expected a heading of $file with that anchor," \
                "observed none (its anchors: $(anchors "$file" | tr '\n' ' '))"
    done < <(grep -o '](\([^):# ]*\)#[^) ]*)' "$doc" | sed 's/^](//; s/)$//')
done

# HACKING lists CI's steps as .ci/run runs them, in order; the fresh root's
# release is written as either of those .ci/run picks (the machine's other).
mapfile -t ci_steps < <(sed -n 's/^timed \(bash \)\{0,1\}//p' .ci/run)
releases=" $(sed -n 's/^.*) other=\([a-z]*\) ;;$/\1/p' .ci/run | tr '\n' ' ')"
mapfile -t listed < <(section HACKING.md "Other checks, all in CI" | first_code_block |
    sed 's/ *#.*//; s/ *$//' | grep . || true)
for ((i = 0; i < ${#ci_steps[@]} || i < ${#listed[@]}; i++)); do
    step=${listed[i]-}
    [[ $releases != *" ${step##* } "* ]] || step="${step% *} \"\$other\""
    expected=${ci_steps[i]-(none)} note=
    [[ $expected != *'"$other"'* ]] || note=" (RELEASE:${releases% })"
    [ "$step" = "$expected" ] ||
        fail "HACKING.md's CI steps, step $((i + 1)): expected .ci/run's \"${expected/\"\$other\"/RELEASE}\"$note," \
            "observed \"${listed[i]-(none)}\""
done

# The figures the guide gives for the harness's waits are the code's: each
# phrase of HACKING (its lines joined) holds the number that FILE (or its
# FUNCTION) holds, each the first group of its regular expression.
hacking=$(tr '\n' ' ' <HACKING.md | tr -s ' ')
while IFS='|' read -r phrase where code; do
    [[ $hacking =~ $phrase ]] ||
        fail "HACKING.md: expected a phrase matching '$phrase' (the figure of $where), observed none"
    stated=${BASH_REMATCH[0]} said=${BASH_REMATCH[1]}
    file=${where%:*} holder=$(<"${where%:*}")
    [ "$where" = "$file" ] || holder=$(sed -n "/^${where#*:}() {\$/,/^}\$/p" "$file")
    [[ $holder =~ $code ]] || fail "$where: expected '$code' in it (HACKING.md says $said), observed none"
    [ "$said" = "${BASH_REMATCH[1]}" ] ||
        fail "HACKING.md says \"$stated\": expected ${BASH_REMATCH[1]}, as $where holds (${BASH_REMATCH[0]}), observed $said"
done <<'EOF'
Each wait gives up after ([0-9.]+) s of elapsed time \(`wait_seconds`|scripts/lib/common.sh|wait_seconds=([0-9.]+)
memcheck's, under valgrind, ([0-9.]+) s\)|tests/e2e/memcheck_test.sh|wait_seconds=([0-9.]+)
`e2e.keys` gives up after ([0-9.]+) s waiting|scripts/lib/common.sh|wait_seconds=([0-9.]+)
checking it again ([0-9.]+) s after each try|scripts/lib/common.sh:wait_until|sleep ([0-9.]+)
its waits stop ([0-9.]+) s before it|scripts/lib/common.sh:start_script|TEST_TIME_LIMIT - ([0-9.]+)
then KILL ([0-9.]+) s later \(`stop_grace_seconds`|scripts/lib/common.sh|stop_grace_seconds=([0-9.]+)
`tests/wine/pause_test.sh` waits ([0-9.]+) s with|tests/wine/pause_test.sh|sleep ([0-9.]+)
EOF

# HACKING's table of labels says which tests each label marks, as test names
# or patterns (`wine.*`): they are the dev tree's, label for label.
labels_table=$(section HACKING.md "Running tests" | grep -E '^\| `')
set_differs "HACKING.md's labels table: expected the dev tree's labels (ctest --print-labels)" \
    "$(ctest --test-dir build/dev --print-labels | sed -n 's/^  //p' | sort)" \
    "$(cut -d'|' -f2 <<<"$labels_table" | tr -d '` ' | sort)"
while IFS='|' read -r _ label names _; do
    label=${label//[\` ]/}
    mapfile -t patterns < <(grep -o '`[^`]*`' <<<"$names" | tr -d '`')
    marked=$(for name in "${registered[@]}"; do
        for pattern in "${patterns[@]}"; do
            # shellcheck disable=SC2053 # the guide's pattern, as a pattern
            [[ $name != $pattern ]] || { echo "$name" && break; }
        done
    done | sort)
    set_differs "HACKING.md's labels table, label $label (${patterns[*]}): expected the tests that ctest -N -L '^$label\$' lists" \
        "$(ctest --test-dir build/dev -N -L "^$label\$" | sed -n 's/^ *Test *#[0-9]*: //p' | sort)" "$marked"
done <<<"$labels_table"

# The versions of what the project uses are in one table of HACKING's, one
# column a release: the machine's own column holds the installed versions'
# beginnings (a package not installed here is not checked: CI's
# scripts/test.sh installs them all before lint).
versions_table=$(section HACKING.md "Versions: two Debian releases, and GLFW 3.5" | grep -E '^\|')
release=$(. /etc/os-release && echo "Debian $VERSION_ID")
column=$(head -n1 <<<"$versions_table" | awk -F'|' -v release="$release" '{
        for (i = 2; i < NF; i++) { gsub(/^ +| +$/, "", $i); if ($i == release) print i - 1 } }')
[ -n "$column" ] || fail "HACKING.md's versions table: expected a column \"$release\" (the machine's), observed none"
while IFS='|' read -r -a cells; do
    package=$(grep -o '`[^`]*`' <<<"${cells[1]}" | tr -d '`') written=${cells[column]// /}
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$package" 2>/dev/null || true)
    [[ $installed == "installed "* ]] || continue
    installed=${installed#installed } installed=${installed#*:}
    [[ $installed == "$written" || $installed == "$written"[.~+-]* ]] ||
        fail "HACKING.md's versions table, $package on $release: expected the installed $installed, observed $written"
done < <(grep -E '^\| [^|]*`' <<<"$versions_table")

# A package's file name holds the project's version, project(VERSION) in
# CMakeLists.txt: the guides write <version> there, which cannot go stale.
version=$(sed -n 's/^project(simple-example VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "CMakeLists.txt: expected project(simple-example VERSION X.Y.Z ...), observed none"
# Its copy in vcpkg.json is the same.
vcpkg_version=$(jq -r .version vcpkg.json)
[ "$vcpkg_version" = "$version" ] ||
    fail "vcpkg.json's version: expected the project's, \"$version\", observed \"$vcpkg_version\""
for doc in "${guides[@]}"; do
    if by_hand=$(grep -n "simple-example[-_]${version//./\\.}[-_]" "$doc" | cut -d: -f1); then
        fail "$doc: expected <version> in package names (project(VERSION) in CMakeLists.txt), observed" \
            "$version at $(sed "s|^|$doc:|" <<<"$by_hand" | paste -sd' ')"
    fi
done

# HACKING's Layout block names every tracked file, and
# nothing that is not there. A line at column 0 starts with a folder, a file or
# a glob, and indented lines continue it; in it a file is named by its path
# from that folder (`main.cpp` under `src/`, `windows/simple-example.ico` under
# `packaging/`) or from the repository's root, by a brace form
# (`scene.{h,cpp}`), or by a glob that says a folder holds all files of a kind
# (`docs/*.md`, `tests/e2e/*_test.sh`).
# layout_glob_matches GLOB FILE: FILE is GLOB, or matches it within one
# folder (a `*` does not cross a `/`, as in a shell's own globbing).
layout_glob_matches() {
    local glob_slashes=${1//[^\/]/} file_slashes=${2//[^\/]/}
    # shellcheck disable=SC2053 # the guide's glob, as a pattern
    [[ $2 == $1 ]] && [ "${#glob_slashes}" -eq "${#file_slashes}" ]
}
layout_words=$(section HACKING.md Layout | first_code_block | awk '
    /^[^ \t]/ { entry = $1; print "\037" entry; $1 = "" }
    {
        folder = entry; if (folder !~ /\/$/) sub(/[^\/]*$/, "", folder)
        for (i = 1; i <= NF; i++) {
            w = $i; sub(/^\(+/, "", w)
            while (w ~ /[,;:).]$/ || w ~ /\047s$/) sub(/([,;:).]|\047s)$/, "", w)
            if (match(w, /\{[^{}]*\}/)) {
                n = split(substr(w, RSTART + 1, RLENGTH - 2), alternatives, ",")
                for (j = 1; j <= n; j++)
                    print folder "\037" substr(w, 1, RSTART - 1) alternatives[j] substr(w, RSTART + RLENGTH)
            } else print folder "\037" w
        }
    }')
[ -n "$layout_words" ] || fail "HACKING.md: expected a Layout section with a code block, observed none"
mapfile -t tracked < <(git ls-files)
named=()
while IFS=$'\037' read -r folder word; do
    found=
    for path in "$folder$word" "$word"; do
        if [[ $path == *'*'* ]]; then
            for file in "${tracked[@]}"; do
                layout_glob_matches "$path" "$file" && { found=$path && break 2; }
            done
        elif [ -n "$word" ] && [ -e "$path" ]; then
            found=$path && break
        fi
    done
    # A word that has a folder, a glob or a file's extension names a path.
    [ -n "$found" ] || ! [[ $word == */* || $word == *'*'* || $word =~ ^[A-Za-z_][A-Za-z0-9_+.-]*\.[A-Za-z0-9]+$ ]] ||
        fail "HACKING.md's Layout block names $word${folder:+ under $folder}: expected it in the repository, observed none"
    [ -z "$found" ] || named+=("$found")
done <<<"$layout_words"
unnamed=()
for file in "${tracked[@]}"; do
    for path in "${named[@]}"; do
        layout_glob_matches "$path" "$file" && continue 2
    done
    unnamed+=("$file")
done
[ "${#unnamed[@]}" -eq 0 ] ||
    fail "HACKING.md's Layout block: expected every tracked file named in it, observed ${#unnamed[@]} not named: ${unnamed[*]}"

# Each row of the limits comes from a measurement recorded with its date and
# commit: one entry (paragraph) of docs/measurements.md's "The suite's times
# and limits" names both.
measured=$(section docs/measurements.md "The suite's times and limits")
unrecorded=$(grep -v '^#' "$limits" | awk 'NF { print $1, $5, $6 }' |
    while read -r name date commit; do
        awk -v date="$date" -v commit="$commit" 'BEGIN { RS = "" }
            index($0, date) && index($0, commit) { found = 1 } END { exit !found }' <<<"$measured" ||
            echo "$name ($date $commit)"
    done | tr '\n' ' ')
[ -z "$unrecorded" ] ||
    fail "$limits: expected each row's date and commit in one entry of docs/measurements.md's" \
        "\"The suite's times and limits\", observed none for: ${unrecorded% }"
