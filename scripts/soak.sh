#!/bin/bash
# Endurance: runs the real program on a private Xvfb for MINUTES (default 30),
# sampling its memory every 2 s and printing a line a minute. Passes when
# memory grows by less than 1 MiB after the warm-up (a quarter of the run, at
# most a minute) and Escape still ends the program with status 0.
# Usage: soak.sh [MINUTES]   Writes the samples to build/soak.tsv.
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
minutes=${1:-30}
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || fail "usage: $0 [MINUTES]: expected a whole number of minutes, observed \"$minutes\""
ensure_packages "${build_packages[@]}" "${display_packages[@]}"

build_preset release
use_program build/release/simple-example
start_xvfb
launch
find_window

samples=build/soak.tsv
printf 'seconds\trss_kib\n' >"$samples"
end=$((minutes * 60))
warm_up=$((end / 4 < 60 ? end / 4 : 60))
base=
top=0
step "Soaking for $minutes min: memory sampled every 2 s, growth counted after ${warm_up} s"
for ((t = 0; t <= end; t += 2)); do
    expect_running "by itself after ${t} s"
    rss=$(memory_kib VmRSS)
    printf '%d\t%s\n' "$t" "$rss" >>"$samples"
    if [ "$t" -ge "$warm_up" ]; then
        base=${base:-$rss}
        top=$((rss > top ? rss : top))
    fi
    if [ $((t % 60)) -eq 0 ] && [ "$t" -gt 0 ]; then
        echo "minute $((t / 60))/$minutes: RSS $rss KiB; after warm-up: first ${base} KiB, highest $top KiB"
    fi
    [ "$t" -eq "$end" ] || sleep 2
done

growth=$((top - base))
echo "RSS after warm-up: ${base} KiB, highest: ${top} KiB, growth: ${growth} KiB"
[ "$growth" -lt 1024 ] || fail "memory growth after warm-up: expected under 1024 KiB, observed ${growth} KiB"
end_with_escape
echo "soak passed: ${minutes} min"
