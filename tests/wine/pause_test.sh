#!/bin/bash
# The Windows build's fatal path on an X server without GLX: the library's
# description as one CR LF line, then cmd's real "pause", which waits while
# standard input stays open and empty, and status 255 once a key arrives.
# Usage: pause_test.sh PROGRAM.exe   (WINEPREFIX set)
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
use_program "$1"
start_xvfb -extension GLX

mkfifo "$work/stdin"
exec 7<>"$work/stdin"
"${runner[@]}" "$program" <"$work/stdin" >"$work/stdout" 2>"$work/stderr" &
app_pid=$!

prompt='Press any key to continue'
prompt_shown() {
    expect_running "before pausing"
    grep -q "$prompt" "$work/stdout"
}
wait_until "the pause prompt \"$prompt\"" prompt_shown

first_line=$(head -n1 "$work/stdout")
case "$first_line" in
WGL:*$'\r') ;;
*) fail "first line: expected the library's description ending in CR LF, observed: $first_line" ;;
esac
lines=$(grep -c . "$work/stdout")
[ "$lines" -eq 2 ] || fail "expected 2 lines (the description and the prompt), observed $lines:
$(cat "$work/stdout")"
second_line=$(sed -n 2p "$work/stdout")
[ "${second_line:0:${#prompt}}" = "$prompt" ] ||
    fail "second line: expected the prompt \"$prompt\", observed: $second_line"

# Input is open and empty: pause must still be waiting.
sleep 1
expect_running "while pause should still wait for a key"
printf 'x' >&7
wait_for_exit 255
