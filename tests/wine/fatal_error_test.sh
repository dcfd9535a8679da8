#!/bin/bash
# The Windows build's fatal path on an X server without GLX: the library's
# description as one CR LF line, then cmd's real "pause", which waits while
# standard input stays open and empty, and status 255 once a key arrives.
# shellcheck source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
start_xvfb -extension GLX

mkfifo "$work/stdin"
exec 7<>"$work/stdin"
"${runner[@]}" "$program" <"$work/stdin" >"$work/stdout" 2>"$work/stderr" &
app_pid=$!

prompt='Press any key to continue'
tries=0
until grep -q "$prompt" "$work/stdout"; do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before pausing"
    [ "$tries" -lt 600 ] || fail "no pause prompt"
    tries=$((tries + 1))
    sleep 0.1
done

first_line=$(head -n1 "$work/stdout")
case "$first_line" in
WGL:*$'\r') ;;
*) fail "first line is not the library's description ending in CR LF: $first_line" ;;
esac
[ "$(grep -c . "$work/stdout")" -eq 2 ] || fail "more than the description and the prompt"
[ "$(sed -n 2p "$work/stdout" | cut -c1-${#prompt})" = "$prompt" ] ||
    fail "the prompt does not follow the description directly"

# Input is open and empty: pause must still be waiting.
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "pause did not wait for a key"
printf 'x' >&7
wait_for_exit 255
