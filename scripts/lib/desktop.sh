# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# desktop: what the desktop tests add to the harness: a window manager
# on the private X server, and Wayland compositors: weston in a window on a
# private X server, sway headless.
# Sourcing it only defines; then start_script and use_program PROGRAM, as
# with program.sh.

[ -z "${desktop_sourced:-}" ] || return 0
desktop_sourced=1
# shellcheck source=scripts/lib/program.sh
. "$(dirname "${BASH_SOURCE[0]}")/program.sh"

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
    kill -0 "$window_manager_pid" 2>/dev/null ||
        cannot_run_here "$window_manager" "it ended at start-up" "$work/$window_manager.log"
    observed=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)
    [[ $observed == *"window id"* ]]
}
stop_window_manager() {
    stop_process "$window_manager_pid"
}

# start_weston: weston with XWayland, stopped at exit; WAYLAND_DISPLAY and
# DISPLAY point at it. Weston runs as a window on a private Xvfb (its x11
# backend), for a seat with a keyboard: its headless backend offers no seat,
# and GLFW 3.4 crashes in glfwInit without one. Keys typed on the Xvfb
# (type_on_seat) reach the window that weston gives the keyboard to.
start_weston() {
    start_xvfb
    outer_display=$DISPLAY
    export XDG_RUNTIME_DIR=$work/weston-runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local log=$work/weston.log renderer
    renderer=$(pixman_option)
    weston --backend=x11-backend.so "$renderer" --xwayland --socket=wayland-test --idle-time=0 \
        --width=1024 --height=768 >"$log" 2>&1 &
    compositor_pid=$!
    compositor=weston
    failure_logs+=("$log")
    on_exit stop_compositor
    wait_until "weston's X server (\"xserver listening on display\" in its log)" weston_ready
    # The X focus stays on weston's window, wherever the pointer goes.
    weston_window=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$log")
    [ -n "$weston_window" ] || fail "weston's window on $outer_display: no \"window id\" in its log"
    wait_until "weston's window $weston_window on $outer_display to have the focus" weston_focused
    export WAYLAND_DISPLAY=wayland-test
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
    export DISPLAY
}
weston_ready() {
    kill -0 "$compositor_pid" 2>/dev/null ||
        cannot_run_here weston "it ended at start-up" "$work/weston.log"
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && grep -q 'xserver listening on display' "$work/weston.log"
}

weston_focused() {
    kill -0 "$compositor_pid" 2>/dev/null || fail "weston ended (its log: $work/weston.log)"
    has_focus "$weston_window" ask
}

# pixman_option: the option that picks weston's pixman renderer for the
# weston here (weston_pixman_option, scripts/lib/versions.sh); a version it
# has no entry for stops the test: a new version is measured, not guessed.
pixman_option() {
    local major
    major=$(weston --version 2>&1 | sed -n 's/^weston \([0-9]*\)\..*/\1/p')
    [ -n "$major" ] && [ -n "${weston_pixman_option[$major]+set}" ] ||
        fail "weston ${major:-(no version from weston --version)}: no entry in weston_pixman_option (scripts/lib/versions.sh); measure it"
    echo "${weston_pixman_option[$major]}"
}

# type_on_seat XDOTOOL_ARG...: real key events on the Xvfb under weston, which
# weston's keyboard passes on to the window that has its focus.
type_on_seat() {
    DISPLAY=$outer_display xdotool "$@"
}

# start_sway [CONFIG_LINE]...: sway's headless backend with a magenta desktop,
# no window borders and the lines given added to its configuration, stopped
# at exit; WAYLAND_DISPLAY and SWAYSOCK point at it. Sway refuses to run as
# root, so root runs it as nobody.
start_sway() {
    # Its own folder, outside $work, which nobody cannot enter.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    compositor_dir=$XDG_RUNTIME_DIR
    on_exit stop_compositor
    printf '%s\n' "output * bg $desktop_colour solid_color" 'default_border none' "$@" \
        >"$XDG_RUNTIME_DIR/config"
    local as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody: "$XDG_RUNTIME_DIR"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    local log=$work/sway.log
    env -i PATH=/usr/bin:/bin HOME=/nonexistent XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        "${as_user[@]+"${as_user[@]}"}" sway --config "$XDG_RUNTIME_DIR/config" >"$log" 2>&1 &
    compositor_pid=$!
    compositor=sway
    failure_logs+=("$log")
    wait_until "sway's sockets in $XDG_RUNTIME_DIR" sway_ready
    WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]")")
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*")
    # A Wayland session, as a user's says it is one.
    export WAYLAND_DISPLAY SWAYSOCK XDG_SESSION_TYPE=wayland
    unset DISPLAY
    wait_until "sway to draw its desktop (a picture of its output)" sway_draws
}
desktop_colour='#ff00ff'
sway_ready() {
    kill -0 "$compositor_pid" 2>/dev/null || cannot_run_here sway "it ended at start-up" "$work/sway.log"
    observed=$(ls "$XDG_RUNTIME_DIR")
    compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" >/dev/null &&
        compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null
}

# sway_draws: a picture of the whole output can be taken, with the desktop's
# colour at its centre. A sway that cannot allocate its buffers (no writable
# /dev/shm, say) starts and answers, yet never draws.
sway_draws() {
    kill -0 "$compositor_pid" 2>/dev/null || cannot_run_here sway "it ended at start-up" "$work/sway.log"
    if ! grim "$work/desktop.png" 2>"$work/grim.log"; then
        observed="grim: $(cat "$work/grim.log")"
        # Errors that every headless sway logs say nothing; any other does.
        local cause
        cause=$(grep '\[ERROR\]' "$work/sway.log" | grep -v -e drmGetDevices2 -e drm_lease |
            head -n1 | cut -d' ' -f2- || true)
        [ -z "$cause" ] || cannot_run_here sway "it cannot draw: $cause" "$work/sway.log"
        return 1
    fi
    observed="the output's centre: $(convert "$work/desktop.png" -gravity center -crop 1x1+0+0 \
        -format '%[hex:p{0,0}]' info:)"
    [ "${observed,,}" = "the output's centre: ${desktop_colour#\#}" ]
}

# opaque_on_desktop PICTURE: no pixel of PICTURE, taken of the window, has
# the desktop's colour: the background is opaque. Adds the count to `observed`.
opaque_on_desktop() {
    local count
    count=$(convert "$1" -fuzz 10% -fill white -opaque "$desktop_colour" -fill black +opaque white \
        -format '%[fx:round(mean*w*h)]' info:)
    observed="$observed; the desktop's colour in $count pixels (expected none: an opaque background)"
    [ "$count" -eq 0 ]
}

# use_frame_plugin: where the library in use draws its frame through
# libdecor, have libdecor load only the tests' plugin (glfw_frame_plugin in
# scripts/lib/versions.sh, or TEST_LIBDECOR_PLUGIN).
use_frame_plugin() {
    local plugin=${TEST_LIBDECOR_PLUGIN:-} found
    [ -n "$plugin" ] || plugin=$(glfw_fact glfw_frame_plugin)
    [ -n "$plugin" ] || return 0
    found=$(compgen -G "/usr/lib/*/libdecor/plugins-1/$plugin" | head -n1) ||
        fail "libdecor's plugin $plugin: expected it in /usr/lib/*/libdecor/plugins-1, observed none"
    mkdir -p "$work/libdecor-plugins"
    ln -sf "$found" "$work/libdecor-plugins/"
    export LIBDECOR_PLUGIN_DIR=$work/libdecor-plugins
}

# cannot_run_here DESKTOP WHY LOG: the desktop cannot run on this machine; one
# line says so, with the cause and where its log is.
cannot_run_here() {
    failure_logs=()
    fail "$1 cannot run on this machine: $2 (its log: $3)"
}

stop_compositor() {
    stop_process "${compositor_pid:-}"
    compositor_pid=
    if [ -n "${compositor_dir:-}" ]; then
        rm -rf "$compositor_dir"
    fi
}

