#!/bin/bash
# Failures the library reports: one line with its description, then "pause",
# then status 255 (exit(-1)). A stand-in pause on PATH records that it ran and
# what standard output held at that moment.
# Usage: fatal_errors_test.sh PROGRAM   (GLFW_WAYLAND_LIBRARY names the
# Wayland build of the library)
set -euo pipefail
# shellcheck source=../lib/program.sh
. "$(dirname "$0")/../lib/program.sh"
use_program "$1"

mkdir "$work/bin"
cat >"$work/bin/pause" <<STUB
#!/bin/sh
cp "$work/stdout" "$work/stdout-at-pause"
echo ran >>"$work/pause-ran"
STUB
chmod +x "$work/bin/pause"

# expect_fatal CASE PATTERN: runs the program with the current environment.
expect_fatal() {
    rm -f "$work/stdout-at-pause" "$work/pause-ran"
    local status=0 output
    PATH="$work/bin:$PATH" timeout --kill-after=5 20 "$program" >"$work/stdout" 2>"$work/stderr" \
        </dev/null || status=$?
    output=$(cat "$work/stdout")
    [ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
        fail "$1: expected the program to end at once, observed it still running 20 s later"
    [ "$status" -eq 255 ] || fail "$1: exit status: expected 255, observed $status"
    [ "$(wc -l <"$work/stdout")" -eq 1 ] && [ "$(tail -c1 "$work/stdout" | od -An -tx1)" = " 0a" ] ||
        fail "$1: expected exactly one line, observed:
$output"
    grep -Eq "$2" <<<"$output" || fail "$1: expected a line matching $2, observed: $output"
    local runs=0
    if [ -f "$work/pause-ran" ]; then
        runs=$(wc -l <"$work/pause-ran")
    fi
    [ "$runs" -eq 1 ] || fail "$1: \"pause\" runs: expected 1, observed $runs"
    cmp -s "$work/stdout" "$work/stdout-at-pause" ||
        fail "$1: the line was not flushed before \"pause\": at pause stdout held:
$(cat "$work/stdout-at-pause")"
}

(
    unset DISPLAY WAYLAND_DISPLAY
    expect_fatal "no display" '^X11: The DISPLAY environment variable is missing$'
)

# A display number nobody serves.
no_server=
for n in $(seq 4000 4100); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        no_server=$n
        break
    fi
done
[ -n "$no_server" ] || fail "a free display number between 4000 and 4100: observed none"
(
    unset WAYLAND_DISPLAY
    export DISPLAY=":$no_server"
    expect_fatal "unreachable display" "^X11: Failed to open display :$no_server\$"
)

start_xvfb -extension GLX
expect_fatal "no GLX" '^GLX: '

# The Wayland build of the library, with no compositor to reach.
(
    use_wayland_library
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-none
    unset DISPLAY
    expect_fatal "no Wayland compositor" '^Wayland: Failed to connect to display$'
)
