#!/bin/bash
# The installed desktop entry, run as a launcher runs it: after a failure its
# terminal stays open until Enter, after a normal end it closes at once. The
# terminal's input is a pipe held here, so "waiting for Enter" is seen as the
# entry's command blocked reading it.
# Usage: desktop_entry_test.sh DESKTOP_FILE
set -euo pipefail
[ "$#" -eq 1 ] || { echo "usage: $0 DESKTOP_FILE" >&2; exit 2; }
desktop=$1
# shellcheck source=../../scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
entry_pid=
cleanup() {
    [ -z "$entry_pid" ] || kill "$entry_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$(grep -c '^Exec=' "$desktop")" -eq 1 ] || fail "expected one Exec line in $desktop"
# Without $, ` or \ the entry's quoting is the shell's double quoting.
case "$exec_line" in
*'$'* | *'`'* | *\\*) fail "expected an Exec line without \$, \` or \\, observed: $exec_line" ;;
esac
command=()
eval "command=($exec_line)"

# start_entry [ENV_ARG]...: runs the entry's command through env with these
# arguments, its input a pipe held open here, its output in $work/output.
start_entry() {
    rm -f "$work/input"
    mkfifo "$work/input"
    env "$@" "${command[@]}" <"$work/input" >"$work/output" 2>&1 &
    entry_pid=$!
    exec 3>"$work/input"
}

# entry_state: "ended" or "waiting for Enter", whichever comes first. Waiting
# is read(2) (system call 0 on x86-64) on descriptor 0.
entry_state() {
    local tries state
    for ((tries = 0; tries < 600; tries++)); do
        state=$(awk '{ print $3 }' "/proc/$entry_pid/stat" 2>/dev/null || true)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            echo ended
            return
        fi
        if [[ "$(cat "/proc/$entry_pid/syscall" 2>/dev/null)" == "0 0x0 "* ]]; then
            echo "waiting for Enter"
            return
        fi
        sleep 0.1
    done
    echo "neither ended nor waiting for Enter after 60 s"
}

# expect_state STATE WHEN: fails with the entry's output unless it comes to STATE.
expect_state() {
    local observed
    observed=$(entry_state)
    [ "$observed" = "$1" ] ||
        fail "$2: expected the entry to be $1, observed: $observed; its output:
$(cat "$work/output")"
}

# A failure (no display): the program's error line shows, the terminal waits
# for Enter, and Enter closes it.
expected_error=$(env -u DISPLAY -u WAYLAND_DISPLAY simple-example 2>/dev/null | head -n1) || true
[ -n "$expected_error" ] || fail "expected simple-example to print an error with no display"
start_entry -u DISPLAY -u WAYLAND_DISPLAY
expect_state "waiting for Enter" "after a failure"
grep -qxF "$expected_error" "$work/output" ||
    fail "expected the program's error line \"$expected_error\" in the terminal, observed:
$(cat "$work/output")"
echo >&3
expect_state ended "after Enter"
wait "$entry_pid" || true
entry_pid=
exec 3>&-

# A normal end (Escape on a display): the terminal closes at once.
start_xvfb
start_entry
window_id=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simple example$') ||
    fail "expected the entry to open the program's window, none came; its output:
$(cat "$work/output")"
xdotool windowfocus --sync "${window_id%%$'\n'*}" key Escape
expect_state ended "after Escape"
status=0
wait "$entry_pid" || status=$?
entry_pid=
[ "$status" -eq 0 ] || fail "expected status 0 after Escape, observed $status"
