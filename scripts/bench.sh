#!/bin/bash
# Benchmarks on a private Xvfb with Mesa's llvmpipe, printed as a table:
#  - a frame of the program (poll, draw_scene, swap) against a bare frame
#    (poll, clear, swap) in the same 800 x 600 window;
#  - launch to first presented frame, against a program that presents one
#    cleared frame in the same window, seen from outside by an X client;
#  - the program's peak and current memory after 10 s of running.
# Usage: bench.sh [STARTUP_RUNS]
set -euo pipefail
# shellcheck source=lib/program.sh
. "$(dirname "$0")/lib/program.sh"
# shellcheck source=lib/presets.sh
. "$(dirname "$0")/lib/presets.sh"
start_script
cd "$repo_root"
runs=${1:-20}
ensure_packages "${build_packages[@]}" "${display_packages[@]}" "${bench_packages[@]}"

build_preset bench
bin=build/bench/bench
use_program build/bench/simple-example

start_xvfb
step "Measuring frames, start-up ($runs launches each) and memory (about a minute)"

# Frames.
"$bin/frame_bench" --benchmark_format=csv 2>/dev/null >build/bench/frames.csv
frame_us() { awk -F, -v name="\"$1/" 'index($1, name) == 1 { print $3 }' build/bench/frames.csv; }
real_us=$(frame_us real_frame)
bare_us=$(frame_us bare_frame)

# Start-up: the median of RUNS launches of each.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
real_ms=$("$bin/startup_probe" "$runs" "$program" | median)
bare_ms=$("$bin/startup_probe" "$runs" "$bin/bare_window" | median)

# Memory after 10 s.
launch
sleep 10
peak_kib=$(memory_kib VmHWM)
now_kib=$(memory_kib VmRSS)
find_window
end_with_escape

awk -v ru="$real_us" -v bu="$bare_us" -v rm="$real_ms" -v bm="$bare_ms" -v runs="$runs" \
    -v peak="$peak_kib" -v now="$now_kib" 'BEGIN {
    printf "| %-42s | %14s | %10s | %6s |\n", "measure", "simple-example", "bare", "ratio"
    printf "|%s|%s|%s|%s|\n", "--------------------------------------------", "----------------", "------------", "--------"
    printf "| %-42s | %14.0f | %10.0f | %6.2f |\n", "frame, wall clock (us)", ru, bu, ru / bu
    printf "| %-42s | %14.0f | %10.0f | %6.2f |\n", "frames per second", 1e6 / ru, 1e6 / bu, bu / ru
    printf "| %-42s | %14.0f | %10.0f | %6.2f |\n", "launch to first frame, median of " runs " (ms)", rm, bm, rm / bm
    printf "| %-42s | %14.1f | %10s | %6s |\n", "peak memory (VmHWM) after 10 s (MiB)", peak / 1024, "", ""
    printf "| %-42s | %14.1f | %10s | %6s |\n", "memory (VmRSS) after 10 s (MiB)", now / 1024, "", ""
}'
