# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# common: what every script and test shares: the one way to fail, clean-up
# at exit, progress lines, bounded waits and quiet commands.
# Sourcing it only defines; a script that runs with `set -euo pipefail` then
# calls start_script.

# Sourced once, however many libraries source it.
[ -z "${common_sourced:-}" ] || return 0
common_sourced=1

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# work: a private folder for this script's files (start_script).
work=
# Files shown when something fails (program output, tool logs), if not empty.
failure_logs=()
exit_actions=()
test_deadline_ms=

# start_script: makes the work folder, removed at exit when all went well and
# kept, with its path shown, when not; from here on a failing command fails
# the script as `fail` does, and on_exit actions run however it ends. A
# test's whole time limit, when its runner gives one (CTest's TIMEOUT, as
# TEST_TIME_LIMIT seconds), bounds every wait, so the test fails with its
# evidence before the runner kills it: 10 s are kept for stopping and
# reporting.
start_script() {
    work=$(mktemp -d)
    set -o errtrace
    trap 'failed_command $? "$BASH_COMMAND"' ERR
    trap 'run_exit_actions $?' EXIT
    trap 'exit 130' INT TERM
    on_exit remove_work
    # A test script run by another keeps that test's deadline, not a later one.
    if [ -n "${TEST_DEADLINE_MS:-}" ]; then
        test_deadline_ms=$TEST_DEADLINE_MS
    elif [ -n "${TEST_TIME_LIMIT:-}" ]; then
        test_deadline_ms=$(($(now_ms) + (TEST_TIME_LIMIT - 10) * 1000))
        export TEST_DEADLINE_MS=$test_deadline_ms
    fi
}

# fail MESSAGE...: the one way to fail. Says what went wrong (expected beside
# observed) and where (the failing line and the calls that led to it), shows
# the registered logs and exits 1; the work folder is kept for a look.
fail() {
    echo "FAIL: $*" >&2
    [ -z "$work" ] || : >"$work/.failed"
    local i where=at
    for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do
        [ "${FUNCNAME[i]}" != failed_command ] || continue
        echo "  $where $(realpath -m --relative-to="$repo_root" "${BASH_SOURCE[i]}"):${BASH_LINENO[i - 1]}" \
            "(${FUNCNAME[i]})" >&2
        where=from
    done
    local log
    for log in "${failure_logs[@]+"${failure_logs[@]}"}"; do
        if [ -s "$log" ]; then
            echo "--- $log (last 100 lines):" >&2
            tail -n 100 "$log" >&2
        fi
    done
    exit 1
}

# A command that fails outside a condition fails the script the same way. In
# a subshell it only ends the subshell: the shell that waits for it reports.
failed_command() {
    [ "$BASHPID" -eq "$$" ] && [ ! -e "$work/.failed" ] || exit "$1"
    fail "a command failed with status $1: $2"
}

# on_exit FUNCTION: runs FUNCTION when the script ends, however it ends, once
# however often registered; the latest registered runs first. script_status
# holds the script's exit status.
on_exit() {
    [[ " ${exit_actions[*]-} " == *" $1 "* ]] || exit_actions+=("$1")
}
run_exit_actions() {
    script_status=$1
    trap - ERR
    local i
    for ((i = ${#exit_actions[@]} - 1; i >= 0; i--)); do
        "${exit_actions[i]}" || true
    done
}

remove_work() {
    rm -f "$work/.failed"
    if [ "$script_status" -eq 0 ] || [ -z "$(ls -A "$work")" ]; then
        rm -rf --one-file-system "$work"
    else
        echo "The work folder is kept: $work" >&2
    fi
}

# now_ms: milliseconds since the epoch.
now_ms() {
    local us=${EPOCHREALTIME/./}
    echo $((us / 1000))
}

# stop_process PID: ends a background process of this script and reaps it:
# TERM, then KILL when it has not ended stop_grace_seconds later. Sets
# stopped_status to its exit status.
stop_grace_seconds=5
stop_process() {
    local pid=$1
    stopped_status=
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    local deadline=$(($(now_ms) + stop_grace_seconds * 1000))
    while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    stopped_status=0
    wait "$pid" 2>/dev/null || stopped_status=$?
}

# step MESSAGE...: a progress line for work that takes a while.
step() {
    echo "==> $*"
}

# wait_until DESCRIPTION CHECK...: runs CHECK, 0.1 s apart, until it succeeds
# or wait_seconds (default 60) of elapsed time have passed, and then fails
# with DESCRIPTION and what CHECK last left in `observed`. CHECK runs in this
# shell: it returns non-zero for "not yet", a transient error included, and
# calls fail only for what cannot come right (the program gone).
wait_seconds=60
wait_until() {
    local description=$1 tries=0 started deadline limit=
    shift
    started=$(now_ms)
    deadline=$((started + wait_seconds * 1000))
    if [ -n "$test_deadline_ms" ] && [ "$test_deadline_ms" -lt "$deadline" ]; then
        deadline=$test_deadline_ms
        limit=" (the test's time limit of ${TEST_TIME_LIMIT} s is near)"
    fi
    observed=
    until "$@"; do
        tries=$((tries + 1))
        [ "$(now_ms)" -lt "$deadline" ] ||
            fail "gave up after $(((deadline - started + 500) / 1000)) s ($tries tries)$limit" \
                "waiting for $description; observed: ${observed:-nothing}"
        sleep 0.1
    done
}

# quietly LOG COMMAND...: runs COMMAND with its output in LOG, shown on failure.
quietly() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        failure_logs+=("$log")
        fail "$* (log: $log)"
    fi
}
