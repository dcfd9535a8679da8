#!/bin/bash
# Endurance: runs the real program on a private Xvfb for MINUTES (default 30),
# sampling its memory every 10 s. Passes when memory grows by less than 1 MiB
# after the first minute and Escape still ends the program with status 0.
# Usage: soak.sh [MINUTES]   Writes the samples to build/soak.tsv.
set -eu
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
cd "$repo_root"
minutes=${1:-30}
ensure_packages "${build_packages[@]}" "${display_packages[@]}"

build_program
program=build/release/simple-example

# shellcheck source=xvfb.sh
. scripts/xvfb.sh
start_session

"$program" >build/soak.out 2>&1 &
app_pid=$!
samples=build/soak.tsv
printf 'seconds\trss_kib\n' >"$samples"
end=$((minutes * 60))
for ((t = 0; t <= end; t += 10)); do
    kill -0 "$app_pid" 2>/dev/null || die "the program ended by itself after ${t}s"
    printf '%d\t%s\n' "$t" "$(rss_kib "$app_pid" VmRSS)" >>"$samples"
    [ "$t" -eq "$end" ] || sleep 10
done

summary=$(awk -F'\t' 'NR > 1 && $1 >= 60 {
        if (base == "") base = $2
        if ($2 > top) top = $2
    }
    END { printf "%d %d %d", base, top, top - base }' "$samples")
read -r base top growth <<<"$summary"
echo "RSS at 1 min: ${base} KiB, highest after: ${top} KiB, growth: ${growth} KiB"
[ "$growth" -lt 1024 ] || die "memory grew by ${growth} KiB after the first minute"
find_app_window
end_app_with_escape
echo "soak passed: ${minutes} min"
