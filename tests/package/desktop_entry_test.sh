#!/bin/bash
# The installed desktop entry, run as a launcher runs it: after a failure its
# terminal stays open until Enter, after a normal end it closes at once. The
# terminal's input is a pipe held here, so "waiting for Enter" shows as the
# entry's command blocked reading it.
# Usage: desktop_entry_test.sh DESKTOP_FILE
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
[ "$#" -eq 1 ] || fail "usage: $0 DESKTOP_FILE"
desktop=$1

[ "$(grep -c '^Exec=' "$desktop")" -eq 1 ] || fail "expected one Exec line in $desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
# Without $, ` or \ the entry's quoting is the shell's double quoting.
case "$exec_line" in
*'$'* | *'`'* | *\\*) fail "expected an Exec line without \$, \` or \\, observed: $exec_line" ;;
esac
command=()
eval "command=($exec_line)"

# start_entry [ENV_ARG]...: runs the entry's command through env with these
# arguments, its input a pipe held open here, its output in $work/entry.
# app_pid is the entry's process, so the library finds its window.
start_entry() {
    rm -f "$work/input"
    mkfifo "$work/input"
    env "$@" "${command[@]}" <"$work/input" >"$work/entry" 2>&1 &
    app_pid=$!
    exec 3>"$work/input"
}

# expect_entry STATE WHEN: waits until the entry has "ended" or is "waiting
# for Enter" (read(2), system call 0 on x86-64, on descriptor 0) and fails
# unless that is STATE.
expect_entry() {
    wait_until "the entry to end or to wait for Enter $2" entry_settled
    [ "$entry_state" = "$1" ] || fail "$2: expected the entry to be $1, observed: $entry_state;" \
        "its terminal showed:
$(cat "$work/entry")"
}
entry_settled() {
    local state
    state=$(awk '{ print $3 }' "/proc/$app_pid/stat" 2>/dev/null || true)
    if [ -z "$state" ] || [ "$state" = Z ]; then
        entry_state=ended
    elif [[ "$(cat "/proc/$app_pid/syscall" 2>/dev/null)" == "0 0x0 "* ]]; then
        entry_state="waiting for Enter"
    else
        observed="still running (state $state)"
        return 1
    fi
}

# A failure (no display): the program's error line shows, the terminal waits
# for Enter, and Enter closes it.
expected_error=$(env -u DISPLAY -u WAYLAND_DISPLAY simple-example 2>/dev/null | head -n1) || true
[ -n "$expected_error" ] || fail "expected simple-example to print an error with no display"
start_entry -u DISPLAY -u WAYLAND_DISPLAY
expect_entry "waiting for Enter" "after a failure"
grep -qxF "$expected_error" "$work/entry" ||
    fail "expected the program's error line \"$expected_error\" in the terminal, observed:
$(cat "$work/entry")"
echo >&3
expect_entry ended "after Enter"
collect_exit_status
exec 3>&-

# A normal end (Escape on a display): the terminal closes at once.
start_xvfb
start_entry
find_window
press key Escape
expect_entry ended "after Escape"
collect_exit_status
[ "$exit_status" -eq 0 ] || fail "expected status 0 after Escape, observed $exit_status"
