# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# desktop: what the desktop tests add to the shell library: the window's
# geometry, a check that the picture fills the window it has, a window manager
# on the private X server, and Wayland compositors (weston, sway) run headless.
# Sourced; then use_program PROGRAM as with the shell library.
# shellcheck source=scripts/lib/program.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/program.sh"

# client_size: the window's client area as WIDTHxHEIGHT.
client_size() {
    xwininfo -id "$window_id" |
        awk '$1 == "Width:" { w = $2 } $1 == "Height:" { h = $2 } END { print w "x" h }'
}

# picture_fills PICTURE WIDTHxHEIGHT: whether PICTURE has that size and the
# triangle's geometry at it: apex on the top edge, base on the bottom edge,
# centred across. The turning angle is unknown, so the width is not checked,
# and near edge-on frames, too thin to tell, do not count. Sets `observed`.
picture_fills() {
    local picture width height box_width box_height left top right bottom
    # The box around every pixel that is not black; the border keeps a
    # triangle touching a corner from being taken for the background.
    picture=$(convert "$1" -bordercolor black -border 1 -fuzz 4% -format '%w %h %@' info: 2>/dev/null)
    IFS=' x+' read -r width height box_width box_height left top <<<"$picture"
    width=$((width - 2))
    height=$((height - 2))
    [ "${width}x$height" = "$2" ] || {
        observed="a ${width}x$height picture"
        return 1
    }
    if [ "$box_width" -le 0 ] || [ "$box_height" -le 0 ]; then
        observed="an all-black picture"
        return 1
    fi
    left=$((left - 1))
    top=$((top - 1))
    right=$((left + box_width - 1))
    bottom=$((top + box_height - 1))
    observed="the triangle's box: x $left to $right, y $top to $bottom in a $2 picture"
    if [ "$box_width" -lt $((width / 4)) ]; then
        observed="$observed (near edge-on)"
        return 1
    fi
    [ "$top" -le 3 ] && [ "$bottom" -ge $((height - 3)) ] &&
        [ $((left + right - width + 1)) -ge -4 ] && [ $((left + right - width + 1)) -le 4 ]
}

# expect_picture_fills WIDTHxHEIGHT CAPTURE...: CAPTURE writes a picture to
# $work/picture.png; takes up to 30 pictures until one shows the triangle
# filling a WIDTHxHEIGHT window (near edge-on frames do not count).
expect_picture_fills() {
    local size=$1
    shift
    wait_seconds=3 wait_until "one of 30 pictures to fill $size (the triangle's box: y 0 to $((${size#*x} - 1)), centred on x $((${size%x*} / 2)))" \
        captured_picture_fills "$size" "$@"
}
captured_picture_fills() {
    local size=$1
    shift
    "$@" "$work/picture.png" || fail "taking a picture ($*) failed"
    picture_fills "$work/picture.png" "$size"
}

# capture_window FILE: the window's client area, as the X server holds it.
capture_window() {
    import -window "$window_id" "$1"
}

# expect_window_fills WIDTHxHEIGHT: the client area has that size and, once
# the program has presented frames at it, its picture fills it.
expect_window_fills() {
    local size
    size=$(client_size)
    [ "$size" = "$1" ] || fail "client area: expected $1, observed $size"
    wait_for_frames
    expect_picture_fills "$1" capture_window
}

# start_window_manager NAME: starts a window manager on DISPLAY, stopped at
# exit, and waits until it manages the screen.
start_window_manager() {
    window_manager=$1
    local log=$work/$1.log
    case "$1" in
    openbox) openbox --sm-disable >"$log" 2>&1 & ;;
    icewm) icewm >"$log" 2>&1 & ;;
    *) fail "window manager: expected openbox or icewm, observed $1" ;;
    esac
    window_manager_pid=$!
    failure_logs+=("$log")
    on_exit stop_window_manager
    wait_until "$1 to manage the screen (_NET_SUPPORTING_WM_CHECK on the root window)" \
        window_manager_ready
}
window_manager_ready() {
    kill -0 "$window_manager_pid" 2>/dev/null || fail "$window_manager ended at start-up"
    observed=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)
    [[ $observed == *"window id"* ]]
}
stop_window_manager() {
    kill "$window_manager_pid" 2>/dev/null || true
    wait "$window_manager_pid" 2>/dev/null || true
}

# start_weston: weston's headless backend with XWayland, stopped at exit;
# WAYLAND_DISPLAY and DISPLAY point at it.
start_weston() {
    export XDG_RUNTIME_DIR=$work/weston-runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local log=$work/weston.log
    weston --backend=headless-backend.so --xwayland --socket=wayland-test --idle-time=0 \
        --width=1024 --height=768 >"$log" 2>&1 &
    compositor_pid=$!
    compositor=weston
    failure_logs+=("$log")
    on_exit stop_compositor
    wait_until "weston's X server (\"xserver listening on display\" in its log)" weston_ready
    export WAYLAND_DISPLAY=wayland-test
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
    export DISPLAY
}
weston_ready() {
    kill -0 "$compositor_pid" 2>/dev/null || fail "weston ended at start-up"
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && grep -q 'xserver listening on display' "$work/weston.log"
}

# start_sway: sway's headless backend with a magenta desktop and no window
# borders, stopped at exit; WAYLAND_DISPLAY and SWAYSOCK point at it. Sway
# refuses to run as root, so it runs as nobody.
start_sway() {
    # Its own folder, outside $work, which nobody cannot enter.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    compositor_dir=$XDG_RUNTIME_DIR
    printf '%s\n' "output * bg $desktop_colour solid_color" 'default_border none' \
        >"$XDG_RUNTIME_DIR/config"
    chown -R nobody: "$XDG_RUNTIME_DIR"
    local log=$work/sway.log
    env -i PATH=/usr/bin:/bin HOME=/nonexistent XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sway --config "$XDG_RUNTIME_DIR/config" >"$log" 2>&1 &
    compositor_pid=$!
    compositor=sway
    failure_logs+=("$log")
    on_exit stop_compositor
    wait_until "sway's sockets in $XDG_RUNTIME_DIR" sway_ready
    WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]")")
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*")
    export WAYLAND_DISPLAY SWAYSOCK
    unset DISPLAY
}
desktop_colour='#ff00ff'
sway_ready() {
    kill -0 "$compositor_pid" 2>/dev/null || fail "sway ended at start-up"
    observed=$(ls "$XDG_RUNTIME_DIR")
    compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" >/dev/null &&
        compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null
}

stop_compositor() {
    [ -n "${compositor_pid:-}" ] || return 0
    kill "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
    compositor_pid=
    if [ -n "${compositor_dir:-}" ]; then
        rm -rf "$compositor_dir"
    fi
}

# use_wayland_library: the program loads the Wayland build of its library
# (unpacked by tests/desktop/wayland_library.sh; GLFW_WAYLAND_LIBRARY names
# its folder).
use_wayland_library() {
    [ -f "${GLFW_WAYLAND_LIBRARY:-}/libglfw.so.3" ] ||
        fail "the Wayland build of GLFW: expected libglfw.so.3 in GLFW_WAYLAND_LIBRARY, observed \"${GLFW_WAYLAND_LIBRARY:-}\""
    export LD_LIBRARY_PATH=$GLFW_WAYLAND_LIBRARY
}

# client_size_is WIDTHxHEIGHT: for wait_until.
client_size_is() {
    observed=$(client_size)
    [ "$observed" = "$1" ]
}
