#!/bin/bash
# Makes a fresh, throw-away Wine prefix: prefix.sh create|remove DIR
set -eu
[ "$#" -eq 2 ] || { echo "usage: $0 create|remove DIR" >&2; exit 2; }
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
case "$1" in
create)
    rm -rf "$WINEPREFIX"
    # shellcheck source=../../scripts/xvfb.sh
    . "$(dirname "$0")/../../scripts/xvfb.sh"
    trap stop_xvfb EXIT
    start_xvfb
    if ! wineboot --init >"$WINEPREFIX.log" 2>&1; then
        cat "$WINEPREFIX.log" >&2
        exit 1
    fi
    wineserver -w
    ;;
remove)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    ;;
*)
    echo "usage: $0 create|remove DIR" >&2
    exit 2
    ;;
esac
