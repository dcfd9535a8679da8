#!/bin/bash
# The guides against the tree: what a reader of them follows, never how a
# sentence is worded. The guides are the tracked *.md files at the top and in
# docs/; their links, HACKING's layout block, the tables that mirror the code,
# and the paths, presets, labels and test names they show are checked against
# the repository, CMakePresets.json and the dev tree; so are the version's
# copies. scripts/lint.sh runs it last; it configures the dev tree itself.
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
# shellcheck source=lib/version.sh
. "$(dirname "$0")/lib/version.sh"
start_script
cd "$repo_root"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" jq git
mkdir -p build
# The tests and labels are the dev tree's (configuring a configured tree is quick).
quietly build/dev-configure.log cmake --preset dev

mapfile -t guides < <(git ls-files -- ':(glob)*.md' ':(glob)docs/*.md')
mapfile -t tracked < <(git ls-files)
mapfile -t registered < <(ctest --test-dir build/dev -N | sed -n 's/^ *Test *#[0-9]*: //p')
labels=$(ctest --test-dir build/dev --print-labels | sed -n 's/^  //p' | sort)
offered=$(jq -r -L scripts/lib 'include "presets"; presets_offered' CMakePresets.json)
awk -f scripts/lib/guides.awk "${guides[@]}" >"$work/guides"
# records KIND: the guides' records of that kind (scripts/lib/guides.awk).
records() { awk -F'\t' -v kind="$1" '$3 == kind' "$work/guides"; }
# set_differs WHAT EXPECTED OBSERVED: fails when the two sorted lists differ.
set_differs() {
    local missing extra
    missing=$(comm -23 <(echo "$2") <(echo "$3") | paste -sd' ') extra=$(comm -13 <(echo "$2") <(echo "$3") | paste -sd' ')
    [ -z "$missing$extra" ] || fail "$1, observed ${missing:+missing: $missing}${missing:+${extra:+; }}${extra:+not expected: $extra}"
}
# registers NAME: the dev tree registers a test that NAME (or a pattern such
# as `wine.*`) matches, or its UCRT twin's (wine.ucrt.X is wine.X's, built
# where Debian has the UCRT mingw-w64, 13 on).
registers() {
    local name
    for name in "${registered[@]}"; do
        # shellcheck disable=SC2053 # the guide's pattern, as a pattern
        [[ $name == $1 || $name == ${1/.ucrt./.} ]] && return 0
    done
    return 1
}
# backticked: the `words` of its input, one a line.
backticked() { grep -o '`[^`]*`' | tr -d '`' || true; }

# Links: each relative link's file or folder exists; a fragment is a heading
# of that file by GitHub's anchors (lowercased, punctuation but '-' and '_'
# dropped, spaces to '-', a repeated one numbered).
anchors() {
    awk -f scripts/lib/guides.awk "$1" | awk -F'\t' '$3 == "heading" { print $4 }' |
        LC_ALL=C.UTF-8 sed 's/[[:upper:]]/\L&/g; s/[^[:alnum:] _-]//g; s/ /-/g' |
        awk '{ n = seen[$0]++; print n ? $0 "-" n : $0 }'
}
while IFS=$'\t' read -r doc line _ target; do
    [[ ! $target =~ ^(https?|mailto): ]] || continue
    # The hosting site's pages of the repository (its releases), seen from a top-level guide.
    [[ ! ($doc != */* && $target =~ ^\.\./\.\./(releases|compare)(/|$)) ]] || continue
    path=${target%%#*} file=$doc
    [ -z "$path" ] || file=$(realpath -m --relative-to=. "$(dirname "$doc")/$path")
    [[ $path != /* ]] || file=${path#/}
    [[ $file != ../* && -e $file ]] || fail "$doc:$line: a link to $target: expected $file in the repository, observed none"
    [[ $target != *'#'* ]] || anchors "$file" | grep -qxF -- "${target#*#}" ||
        fail "$doc:$line: a link to $target: expected a heading of $file with that anchor, observed: $(anchors "$file" | paste -sd' ')"
done < <(records link)

# HACKING's layout block is the first fenced block under its heading
# "Layout". In it, a word with a `/` or `*`, or a NAME.EXT whose EXT a tracked
# file has, names a path, from the folder
# of its line's first path, or of the last line at column 0 that starts with
# one (its indented lines go on under it), or from the top. Each exists, and
# every folder with tracked files holds one.
extensions=" $(printf '%s\n' "${tracked[@]##*/}" | sed -n 's/^[^.][^.]*\.//p' | sed 's/.*\.//' | sort -u | paste -sd' ') "
resolve() { # BASE WORD: the path WORD names from BASE, or from the top
    local path
    for path in "$1$2" "$2"; do
        if [[ $path == *'*'* ]]; then compgen -G "$path" >/dev/null && echo "$path" && return; fi
        [[ $path == *'*'* || ! -e $path ]] || { echo "$path" && return; }
    done
    return 1
}
named=() top=
while IFS=$'\t' read -r _ line _ _ _ _ text; do
    [[ $text == [[:space:]]* ]] || top=
    base=$top
    read -ra words <<<"$text"
    for ((i = 0; i < ${#words[@]}; i++)); do
        word=${words[i]#"${words[i]%%[!(]*}"} && word=${word%\'s} && word=${word%"${word##*[!,;:.)]}"}
        [[ $word == */* || $word == *'*'* || $word == [A-Za-z_]*.* && $extensions == *" ${word##*.} "* ]] || continue
        path=$(resolve "$base" "$word") ||
            fail "HACKING.md:$line: the layout block names $word${base:+ under $base}: expected it in the repository, observed none"
        named+=("${path%"${path##*/}"}")
        [ "$i" -gt 0 ] || base=${named[-1]}
        [ "$i" -gt 0 ] || [[ $text == [[:space:]]* ]] || top=$base
    done
done < <(records fence | awk -F'\t' '$1 == "HACKING.md" && $4 == "Layout" && $5 == 1')
[ "${#named[@]}" -gt 0 ] || fail "HACKING.md: expected a layout block (a fenced block under \"Layout\") naming paths, observed none"
unnamed=$(printf '%s\n' "${tracked[@]}" | sed -n 's|/[^/]*$|/|p' | sort -u |
    while read -r folder; do [[ " ${named[*]}" == *" $folder"* ]] || echo "$folder"; done | paste -sd' ')
[ -z "$unnamed" ] || fail "HACKING.md's layout block: expected every folder with tracked files named, observed none in: $unnamed"

# Tables that mirror the code, found by their header row wherever they are.
# table_rows FIRST COLUMN: for each row of a table whose header starts with
# FIRST (any, if empty) and has a column COLUMN: the table (FILE:LINE of its
# header), the row's first cell and its COLUMN's.
table_rows() {
    { records head && records row; } | awk -F'\t' -v first="$1" -v column="$2" '
        $3 == "head" && (first == "" || tolower($5) == first) {
            for (i = 5; i <= NF; i++) if (tolower($i) == tolower(column)) col[$1, $2] = i }
        $3 == "row" && col[$1, $4] { print $1 ":" $4 "\t" $5 "\t" $(col[$1, $4]) }'
}
# The presets table (a "preset" and a "host" column), required: every visible
# configure preset, with the host presets_offered finds it on, and no other.
rows=$(table_rows preset host)
[ -n "$rows" ] || fail "the guides: expected a presets table (a header \"| preset | host |\"), observed none"
for table in $(cut -f1 <<<"$rows" | sort -u); do
    set_differs "$table, the presets table: expected every visible configure preset of CMakePresets.json with its host" \
        "$(awk '$1 == "configurePresets" { print $2, ($4 == "true" ? "Linux" : "Windows") }' <<<"$offered" | sort)" \
        "$(awk -F'\t' -v table="$table" '$1 == table { n = split($2, name, "`")
            for (i = 2; i <= n; i += 2) print name[i], $3 }' <<<"$rows" | sort)"
done
# The labels table (a "label" and a "tests" column), required: the dev tree's
# labels, and for each the tests it marks, as names or patterns (`wine.*`).
rows=$(table_rows label tests)
[ -n "$rows" ] || fail "the guides: expected a labels table (a header \"| label | tests |\"), observed none"
for table in $(cut -f1 <<<"$rows" | sort -u); do
    set_differs "$table, the labels table: expected the dev tree's labels (ctest --print-labels)" \
        "$labels" "$(awk -F'\t' -v table="$table" '$1 == table { print $2 }' <<<"$rows" | backticked | sort)"
done
while IFS=$'\t' read -r table label names; do
    label=$(backticked <<<"$label") && mapfile -t patterns < <(backticked <<<"$names")
    marked=$(for name in "${registered[@]}"; do
        for pattern in "${patterns[@]}"; do
            # shellcheck disable=SC2053 # the guide's pattern, as a pattern
            [[ $name != $pattern ]] || { echo "$name" && break; }
        done
    done | sort)
    set_differs "$table, the labels table's $label (${patterns[*]}): expected the tests that ctest -N -L '^$label\$' lists" \
        "$(ctest --test-dir build/dev -N -L "^$label\$" | sed -n 's/^ *Test *#[0-9]*: //p' | sort)" "$marked"
done <<<"$rows"
# The versions table (a column a Debian release): the machine's own column
# begins the installed versions (a package not installed here is not checked:
# CI's scripts/test.sh installs them all).
release=$(. /etc/os-release && echo "Debian $VERSION_ID")
while IFS=$'\t' read -r table package written; do
    package=$(backticked <<<"$package") written=${written// /}
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$package" 2>/dev/null || true)
    [[ $installed == "installed "* ]] || continue
    installed=${installed#installed } installed=${installed#*:}
    [[ $installed == "$written" || $installed == "$written"[.~+-]* ]] ||
        fail "$table, the versions table: $package on $release: expected the installed $installed, observed $written"
done < <(table_rows "" "$release")

# Commands and names shown: a path into a tracked top-level folder exists (a
# glob matches); a preset is a visible one of its kind (cmake --preset and
# scripts/build.sh: configure, cmake --build: build, ctest --preset and
# scripts/test.sh: test); ctest's -L names a label, its -R matches a
# test; a test name in backticks (GROUP.NAME, GROUP one of the registered
# names' first parts, and no tracked file's name) is registered, a UCRT twin,
# or a pattern that matches one. A placeholder (NAME, <preset>, $VAR, %VAR%)
# is not checked.
tops=" $(printf '%s\n' "${tracked[@]}" | sed -n 's|/.*||p' | sort -u | paste -sd' ') "
groups=" $(printf '%s\n' "${registered[@]}" | sed -n 's/\..*//p' | sort -u | paste -sd' ') "
files=" ${tracked[*]##*/} "
presets_of() { awk -v kind="$1Presets" '$1 == kind { print $2 }' <<<"$offered"; }
while IFS=$'\t' read -r doc line kind value name; do
    [[ ! ${name:-$value} =~ ^[A-Z_]*$|[\<\$%] ]] || continue
    case $kind in
    path)
        value=${value#./}
        [[ $tops == *" ${value%%/*} "* && $value != *'{'* ]] || continue
        [[ $value == *'*'* ]] && compgen -G "$value" >/dev/null || [ -e "$value" ] ||
            fail "$doc:$line: names $value: expected it in the repository, observed none" ;;
    preset)
        presets_of "$value" | grep -qxF -- "$name" ||
            fail "$doc:$line: the preset $name: expected a $value preset ($(presets_of "$value" | paste -sd' ')), observed none" ;;
    label)
        grep -Eq -- "$value" <<<"$labels" ||
            fail "$doc:$line: ctest -L $value: expected a label ($(paste -sd' ' <<<"$labels")), observed none" ;;
    tests)
        printf '%s\n' "${registered[@]}" "${registered[@]/./.ucrt.}" | grep -Eq -- "$value" ||
            fail "$doc:$line: ctest -R $value: expected a test that the dev tree registers to match, observed none" ;;
    span)
        ! [[ $groups == *" ${value%%.*} "* && $value == *.* && $value != *[^a-z0-9_.*]* && $files != *" $value "* ]] ||
            registers "$value" ||
            fail "$doc:$line: names the test $value: expected one that the dev tree registers (ctest --test-dir build/dev -N), observed none" ;;
    esac
done < <(for kind in path preset label tests span; do records $kind; done)

# tests/time-limits.txt's exceptions name registered tests.
while read -r line name; do
    registers "$name" || fail "tests/time-limits.txt:$line: names $name: expected a test that the dev tree registers, observed none"
done < <(awk '!/^#/ && NF && $1 !~ /^label:/ { print NR, $1 }' tests/time-limits.txt)

# A package's file name holds the project's version, project(VERSION) in
# CMakeLists.txt: the guides write <version> there, which cannot go stale;
# its copies are the same.
version=$(project_version)
check_version_copies
for doc in "${guides[@]}"; do
    ! by_hand=$(grep -n "simple-example[-_]${version//./\\.}[-_]" "$doc" | cut -d: -f1 | paste -sd' ') ||
        fail "$doc: expected <version> in package names (project(VERSION) in CMakeLists.txt), observed $version on lines $by_hand"
done
