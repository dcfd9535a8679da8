#!/bin/bash
# Makes or removes a fresh, throw-away Wine prefix for the tests.
# Usage: prefix.sh create|remove DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/program.sh
. "$(dirname "$0")/../../scripts/lib/program.sh"
start_script
[ "$#" -eq 2 ] || fail "usage: $0 create|remove DIR"
export WINEPREFIX=$2
use_wine_environment
# make_prefix: a prefix made anew by wineboot. Now and then Debian's Wine 8
# ends wineboot at once in the prefix it has just begun, with "could not load
# kernel32.dll, status c0000135" (seen in 1 of 8 creates run back to back,
# four tests at a time): made anew again, that is "not yet".
make_prefix() {
    remove_wine_prefix
    if wineboot --init >"$work/wineboot.log" 2>&1; then
        wineserver -w
        return 0
    fi
    observed="wineboot --init failed: $(tail -n 3 "$work/wineboot.log" | paste -sd' ')"
    return 1
}

case "$1" in
create)
    start_xvfb
    wait_until "a Wine prefix made by wineboot --init" make_prefix
    ;;
remove)
    remove_wine_prefix
    ;;
*)
    fail "usage: $0 create|remove DIR"
    ;;
esac
