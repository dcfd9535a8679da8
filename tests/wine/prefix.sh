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
case "$1" in
create)
    remove_wine_prefix
    start_xvfb
    quietly "$work/wineboot.log" wineboot --init
    wineserver -w
    ;;
remove)
    remove_wine_prefix
    ;;
*)
    fail "usage: $0 create|remove DIR"
    ;;
esac
