#!/bin/bash
# Runs a command against a private Xvfb: with-xvfb.sh [--xvfb-arg ARG]... -- COMMAND...
set -eu
xvfb_args=()
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    [ "$1" = "--xvfb-arg" ] || { echo "usage: $0 [--xvfb-arg ARG]... -- COMMAND..." >&2; exit 2; }
    xvfb_args+=("$2")
    shift 2
done
shift
# shellcheck source=../scripts/xvfb.sh
. "$(dirname "$0")/../scripts/xvfb.sh"
trap stop_xvfb EXIT
trap 'exit 130' INT TERM
start_xvfb "${xvfb_args[@]+"${xvfb_args[@]}"}"
status=0
"$@" || status=$?
exit "$status"
