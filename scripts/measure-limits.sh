#!/bin/bash
# Measures the suite at the load of the time limits' rule and checks the rule
# against it: the built dev tree's suite, two tests at a time (`ctest --preset
# dev`), RUNS times beside two busy loops; the 1-minute load average sampled
# every 15 s. Prints, for each line of tests/time-limits.txt, the slowest run
# of the tests that take it, and each line that breaks the rule, with the
# number that would keep it. With --write, the measurement replaces the entry
# of docs/measurements.md's "The suite's times and limits"; no limit changes.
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

# Each test's slowest run over the runs, beside its limit and the line of the
# limits file it comes from, as configuring gave them: "name slowest limit
# from". Then, for each line, the slowest run of the tests that take it.
sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".*/\1 \2/p' "$work"/run-*.xml |
    sort -k1,1 -k2,2gr | awk '!seen[$1]++' >"$work/slowest"
ctest --test-dir build/dev --show-only=json-v1 | jq -r '.tests[] | [.name,
    (.properties[] | select(.name == "TIMEOUT") | .value),
    (.properties[] | select(.name == "ENVIRONMENT") | .value[] | select(startswith("TEST_TIME_LIMIT_FROM="))
        | ltrimstr("TEST_TIME_LIMIT_FROM="))] | join(" ")' | sort >"$work/limits"
join "$work/slowest" "$work/limits" | sort -k4,4 -k2,2gr |
    awk '{ count[$4]++ } !($4 in line) { line[$4] = $0 }
        END { for (from in line) { split(line[from], f, " ")
            printf "%s %d %d %s %.2f\n", from, f[3], count[from], f[1], f[2] } }' | sort >"$work/lines"
# The rule: at least three times the slowest run, and 30 s (a proposal is
# rounded up to 10 s).
awk '$2 < 3 * $5 || $2 < 30 { needed = 10 * int((3 * $5 + 9.999) / 10)
        printf "%s: %d s, below three times the slowest run of %s (%.2f s): %d s would keep the rule\n",
            $1, $2, $4, $5, (needed < 30 ? 30 : needed) }' "$work/lines" >"$work/verdict"

echo "Load average (1 minute) during the runs: $load; commit $commit"
awk 'BEGIN { printf "%-28s %6s %6s  %s\n", "line", "limit", "tests", "the slowest run" }
    { printf "%-28s %6s %6s  %s %s s\n", $1, $2, $3, $4, $5 }' "$work/lines"
holds=true
verdict="The rule holds: each line's limit is at least three times the slowest run of the tests that take it, and at least 30 s."
if [ -s "$work/verdict" ]; then
    holds=false
    verdict="The rule does not hold: $(paste -sd';' "$work/verdict" | sed 's/;/; /g')."
fi
echo "$verdict"

if $write; then
    {
        times="$runs times"
        [ "$runs" -ne 1 ] || times=once
        echo "$today, $commit, \`scripts/measure-limits.sh --write $runs\`: the built dev"
        echo "tree's suite, \`ctest --preset dev\` (two tests at a time), run $times beside two"
        echo "busy loops (\`sh -c 'while :; do :; done'\`, twice) on $(nproc) cores; the 1-minute"
        echo "load average, sampled every 15 s after the first minute: ${load/-/ to }. Every run"
        echo "passed. Each line of \`$limits\`, its limit, how many tests take it"
        echo "(the UCRT shape's none here unless built), and the slowest run of them:"
        echo
        echo "| line | limit (s) | tests | the slowest run (s) |"
        echo "|---|---|---|---|"
        awk '{ printf "| `%s` | %s | %s | %s, `%s` |\n", $1, $2, $3, $5, $4 }' "$work/lines"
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
$holds || fail "the limits of $limits break the rule: $(cat "$work/verdict")"
