#!/bin/bash
# Failures the library reports: exactly the library's own line for the case
# (its wording, by version, is in scripts/lib/versions.sh), then "pause", then
# status 255 (exit(-1)). A stand-in pause on PATH records that it ran and what
# standard output held at that moment. The cases come in two groups: x11 (no
# display, one nobody serves, no GLX) and wayland (no compositor), which needs
# GLFW's Wayland code.
# Usage: fatal_errors_test.sh PROGRAM x11|wayland   (GLFW_WAYLAND_LIBRARY names
# the Wayland build of the library, where it is a library of its own)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
[ "$#" -eq 2 ] && [[ $2 =~ ^(x11|wayland)$ ]] || fail "usage: $0 PROGRAM x11|wayland"
use_program "$1"
group=$2

mkdir "$work/bin"
cat >"$work/bin/pause" <<STUB
#!/bin/sh
cp "$work/stdout" "$work/stdout-at-pause"
echo ran >>"$work/pause-ran"
STUB
chmod +x "$work/bin/pause"

# expect_fatal CASE: runs the program in the current environment and expects
# the library's line for CASE (with DISPLAY's name, where it names one).
expect_fatal() {
    local status=0 output expected
    expected=$(fatal_line "$1" "${DISPLAY:-}")
    rm -f "$work/stdout-at-pause" "$work/pause-ran"
    PATH="$work/bin:$PATH" timeout --kill-after=5 20 "$program" >"$work/stdout" 2>"$work/stderr" \
        </dev/null || status=$?
    output=$(cat "$work/stdout")
    [ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
        fail "$1: expected the program to end at once, observed it still running 20 s later"
    [ "$status" -eq 255 ] || fail "$1: exit status: expected 255, observed $status"
    [ "$(wc -l <"$work/stdout")" -eq 1 ] && [ "$(tail -c1 "$work/stdout" | od -An -tx1)" = " 0a" ] ||
        fail "$1: expected exactly one line, observed:
$output"
    [ "$output" = "$expected" ] || fail "$1: expected the line \"$expected\", observed \"$output\""
    local runs=0
    if [ -f "$work/pause-ran" ]; then
        runs=$(wc -l <"$work/pause-ran")
    fi
    [ "$runs" -eq 1 ] || fail "$1: \"pause\" runs: expected 1, observed $runs"
    cmp -s "$work/stdout" "$work/stdout-at-pause" ||
        fail "$1: the line was not flushed before \"pause\": at pause stdout held:
$(cat "$work/stdout-at-pause")"
}

# Each case as a user's session would have it: with or without the session
# type that X11 and Wayland sessions set. A runtime folder of its own, empty:
# GLFW 3.4 looks for a compositor there (wayland-0) even with no
# WAYLAND_DISPLAY, and must not find the desktop the tests run on.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
if [ "$group" = x11 ]; then
    (
        unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
        expect_fatal "no display"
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
        unset WAYLAND_DISPLAY XDG_SESSION_TYPE
        export DISPLAY=":$no_server"
        expect_fatal "unreachable display"
        export XDG_SESSION_TYPE=x11
        expect_fatal "unreachable display in an X11 session"
    )

    start_xvfb -extension GLX
    expect_fatal "no GLX"
else
    # GLFW's Wayland code, with no compositor to reach.
    (
        use_wayland_library
        export WAYLAND_DISPLAY=wayland-none
        unset DISPLAY XDG_SESSION_TYPE
        expect_fatal "no Wayland compositor"
        export XDG_SESSION_TYPE=wayland
        expect_fatal "no Wayland compositor in a Wayland session"
    )
fi
