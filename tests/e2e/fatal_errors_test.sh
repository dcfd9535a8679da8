#!/bin/bash
# Failures the library reports: one line with its description, then "pause",
# then status 255 (exit(-1)). A stand-in pause on PATH records that it ran and
# what standard output held at that moment.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

mkdir "$work/bin"
cat >"$work/bin/pause" <<STUB
#!/bin/sh
cp "$work/stdout" "$work/stdout-at-pause"
echo ran >>"$work/pause-ran"
STUB
chmod +x "$work/bin/pause"

# expect_fatal CASE PATTERN: runs the program with the current environment.
expect_fatal() {
    rm -f "$work/stdout-at-pause" "$work/pause-ran"
    local status=0
    PATH="$work/bin:$PATH" "$program" >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
    [ "$status" -eq 255 ] || fail "$1: exit status $status, expected 255"
    [ "$(wc -l <"$work/stdout")" -eq 1 ] || fail "$1: not exactly one line"
    [ "$(tail -c1 "$work/stdout" | od -An -c | tr -d ' ')" = '\n' ] || fail "$1: no line end"
    grep -Eq "$2" "$work/stdout" || fail "$1: not the library's description"
    [ "$(wc -l <"$work/pause-ran" 2>/dev/null)" = 1 ] || fail "$1: \"pause\" did not run once"
    cmp -s "$work/stdout" "$work/stdout-at-pause" ||
        fail "$1: the line was not flushed before \"pause\""
}

(
    unset DISPLAY WAYLAND_DISPLAY
    expect_fatal "no display" '^X11: The DISPLAY environment variable is missing$'
)

# A display number nobody serves.
no_server=
for n in $(seq 4000 4100); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        no_server=$n
        break
    fi
done
[ -n "$no_server" ] || fail "no free display number"
(
    unset WAYLAND_DISPLAY
    export DISPLAY=":$no_server"
    expect_fatal "unreachable display" "^X11: Failed to open display :$no_server\$"
)

start_xvfb -extension GLX
expect_fatal "no GLX" '^GLX: '
