#!/bin/bash
# Measures the suite at the load of the time limits' rule and checks the rule
# against it: the built dev tree's suite, two tests at a time (`ctest --preset
# dev`), RUNS times beside two busy loops; the 1-minute load average sampled
# every 15 s. Prints each test's slowest run beside its limit (its line of
# tests/time-limits.txt, or its label's default there), and each default or
# exception that breaks the rule, with the number that would keep it. With
# --write, the measurement becomes the entry of docs/measurements.md's "The
# suite's times and limits", the text between its heading and the next one
# (the earlier entries' own heading), in place of the one there; no limit is
# changed.
# Usage: measure-limits.sh [--write] [RUNS]   (default 5 runs; build dev first)
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
start_script
cd "$repo_root"
arguments="$*"
write=false
if [ "${1:-}" = --write ]; then
    write=true
    shift
fi
runs=${1:-5}
[ "$#" -le 1 ] && [[ $runs =~ ^[1-9][0-9]*$ ]] ||
    fail "expected arguments [--write] [RUNS] (RUNS a count), observed \"$arguments\""
limits=tests/time-limits.txt
record=docs/measurements.md
heading="## The suite's times and limits"
grep -qxF "$heading" "$record" || fail "$record: expected a section \"$heading\", observed none"
[ -f build/dev/CTestTestfile.cmake ] || fail "build/dev: expected a built dev tree, observed none (scripts/test.sh builds it)"
ensure_packages jq
commit=$(git rev-parse --short=7 HEAD)
today=$(date +%F)

busy_loops=()
stop_busy_loops() {
    local pid
    for pid in "${busy_loops[@]+"${busy_loops[@]}"}"; do
        stop_process "$pid"
    done
}
on_exit stop_busy_loops
for _ in 1 2; do
    sh -c 'while :; do :; done' &
    busy_loops+=("$!")
done
(while :; do cut -d' ' -f1 /proc/loadavg; sleep 15; done) >"$work/load" &
busy_loops+=("$!")

for ((run = 1; run <= runs; run++)); do
    step "Run $run of $runs: ctest --preset dev beside two busy loops"
    ctest --preset dev --output-junit "$work/run-$run.xml" >"$work/run-$run.log" 2>&1 || {
        failure_logs+=("$work/run-$run.log")
        fail "run $run: expected every test to pass, observed failures (its log below)"
    }
done
stop_busy_loops

# The load's range; the first minute's samples, still rising, are left out
# when there are later ones.
samples=$(tail -n +5 "$work/load")
[ -n "$samples" ] || samples=$(cat "$work/load")
load=$(sort -g <<<"$samples" | sed -n '1p;$p' | paste -sd- | sed 's/^\([^-]*\)-\1$/\1/')

# Each test's slowest run, over the runs: "name seconds"; and its labels:
# "name label,label".
sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".*/\1 \2/p' "$work"/run-*.xml |
    sort -k1,1 -k2,2gr | awk '!seen[$1]++' >"$work/slowest"
ctest --test-dir build/dev --show-only=json-v1 |
    jq -r '.tests[] | "\(.name) \([.properties[]? | select(.name == "LABELS") | .value[]] | join(","))"' \
        >"$work/labels"

# Each test's limit and where it comes from, as tests/TimeLimits.cmake gives
# it ("name slowest limit from"); then each default and exception against the
# rule: at least three times the slowest run of the tests that take it and at
# least 30 s (proposed rounded up to 10 s), and none above 300 s but the
# download's.
awk -v tests="$work/tests" '
    FILENAME == ARGV[1] {
        if ($0 ~ /^#/ || !NF) next
        if (sub(/^label:/, "", $1)) default[$1] = $2; else line[$1] = $2
        next
    }
    FILENAME == ARGV[2] { labels[$1] = $2 == "" ? "none" : $2; next }
    {
        name = $1; twin = name; sub(/^wine\.ucrt\./, "wine.", twin); sub(/^windows\.ucrt\./, "windows.", twin)
        if (name in line) twin = name
        if (twin in line) { from = twin; limit = line[twin] }
        else {
            n = split(labels[name], names, ","); limit = 0; from = "label:" names[1]
            for (i = 1; i <= n; i++)
                if (default[names[i]] > limit) { limit = default[names[i]]; from = "label:" names[i] }
        }
        printf "%s %.2f %d %s\n", name, $2, limit, from >tests
        if (!(from in worst) || $2 > worst[from]) { worst[from] = $2; worst_test[from] = name }
        given[from] = limit
    }
    END {
        for (from in worst) {
            needed = 10 * int((3 * worst[from] + 9.999) / 10); if (needed < 30) needed = 30
            if (given[from] < 3 * worst[from] || given[from] < 30) {
                printf "%s: %d s, below three times the slowest run of %s (%.2f s) or 30 s: %d s would keep the rule\n",
                    from, given[from], worst_test[from], worst[from], needed
                broken = 1
            }
            if (given[from] > 300 && from != "desktop.wayland_library") {
                printf "%s: %d s, above 300 s, which only the download may be\n", from, given[from]
                broken = 1
            }
        }
        exit broken
    }' "$limits" "$work/labels" "$work/slowest" >"$work/verdict" && holds=true || holds=false

echo "Load average (1 minute) during the runs: $load; commit $commit"
awk 'BEGIN { printf "%-28s %8s %6s  %s\n", "test", "slowest", "limit", "from" }
    { printf "%-28s %8s %6s  %s\n", $1, $2, $3, $4 }' "$work/tests"
if $holds; then
    verdict="The rule holds: each default and exception is at least three times the slowest run of the tests that take it, and at least 30 s; none is above 300 s but the download's."
    echo "$verdict"
else
    verdict="The rule does not hold: $(paste -sd';' "$work/verdict" | sed 's/;/; /g')."
    cat "$work/verdict" >&2
fi

if $write; then
    {
        times="$runs times"
        [ "$runs" -ne 1 ] || times=once
        echo "$today, $commit, \`scripts/measure-limits.sh --write $runs\`: the built dev"
        echo "tree's suite, \`ctest --preset dev\` (two tests at a time), run $times beside two"
        echo "busy loops (\`sh -c 'while :; do :; done'\`, twice) on $(nproc) cores; the 1-minute"
        echo "load average, sampled every 15 s after the first minute: ${load/-/ to }. Every run"
        echo "passed. Each test's slowest run, and its limit: its own line of"
        echo "\`$limits\`, or its label's default there (from):"
        echo
        echo "| test | slowest run (s) | limit (s) | from |"
        echo "|---|---|---|---|"
        awk '{ printf "| `%s` | %s | %s | `%s` |\n", $1, $2, $3, $4 }' "$work/tests"
        echo
        echo "$verdict"
    } >"$work/entry"
    awk -v heading="$heading" -v entry="$work/entry" '
        $0 == heading { print; print ""; while ((getline l <entry) > 0) print l; print ""; skip = 1; next }
        skip && /^#+ / { skip = 0 }
        !skip' "$record" >"$work/record"
    cp "$work/record" "$record"
    echo "Wrote the entry of $record's \"${heading#\#\# }\""
fi
$holds || fail "the limits of $limits break the rule (above); change them there"
