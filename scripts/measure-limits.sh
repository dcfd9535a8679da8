#!/bin/bash
# Measures the basis of the tests' time limits under the load that
# tests/time-limits.txt's rule names: the built dev tree's suite, two tests at
# a time (`ctest --preset dev`), beside two busy loops, on an otherwise quiet
# machine, RUNS times; samples the load average every 15 s. Prints each
# test's slowest run beside its row, and, with --write, puts the new basis
# (and the limit the rule then gives) into tests/time-limits.txt.
# Usage: measure-limits.sh [--write] [RUNS]   (default 2 runs; build dev first)
set -euo pipefail
# shellcheck source=lib/common.sh
. "$(dirname "$0")/lib/common.sh"
start_script
cd "$repo_root"
write=false
if [ "${1:-}" = --write ]; then
    write=true
    shift
fi
runs=${1:-2}
limits=tests/time-limits.txt
[ -f build/dev/CTestTestfile.cmake ] || fail "build/dev: expected a built dev tree, observed none (scripts/test.sh builds it)"
commit=$(git rev-parse --short=7 HEAD)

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
# The 1-minute load average, every 15 s; the first minute's samples, still
# rising, are left out of the range recorded.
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

# The slowest run of each row's tests, over the runs: "name seconds".
sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".*/\1 \2/p' "$work"/run-*.xml |
    sed -E 's/^(wine|windows)\.ucrt\./\1./' | sort -k1,1 -k2,2gr | awk '!seen[$1]++' >"$work/slowest"
load=$(tail -n +5 "$work/load" | sort -g | sed -n '1p;$p' | paste -sd- | sed 's/^\([^-]*\)-\1$/\1/')
today=$(date +%F)
echo "Load average (1 minute) during the runs: $load; commit $commit"
# The rule: at least three times the slowest run and at least 30 s, rounded
# up to 10 s. The download's fixed 300 s stays.
awk -v load="$load" -v today="$today" -v commit="$commit" '
    NR == FNR { slowest[$1] = $2; next }
    /^#/ || !NF { print; next }
    {
        name = $1
        if (!(name in slowest)) { print; next }
        limit = 10 * int((3 * slowest[name] + 9.999) / 10)
        if (limit < 30) limit = 30
        if (name == "desktop.wayland_library") limit = 300
        printf "%-29s %5d %8.2f  %-9s  %s  %s\n", name, limit, slowest[name], load, today, commit
    }' "$work/slowest" "$limits" >"$work/limits"
diff -u "$limits" "$work/limits" || true
if $write; then
    cp "$work/limits" "$limits"
    echo "Wrote $limits"
fi
