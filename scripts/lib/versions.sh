# shellcheck shell=bash disable=SC2034 # tables for the libraries that source this
# versions: what differs between the versions the project runs on (GLFW 3.3,
# Wine 8 and weston 10 on Debian 12; GLFW 3.4, Wine 10 and weston 14 on
# Debian 13; GLFW 3.5, Debian testing's, loaded by
# scripts/test-glfw-testing.sh), and between the systems the program runs on
# (X11, Windows under Wine), each with its reason, said once. Facts only: the
# harness (program.sh, wine.sh, glfw.sh, desktop.sh) finds the version or
# system in use and looks it up here.
# (libwayland 1.23 writes "wl_surface#3" in its protocol log where older
# versions write "wl_surface@3"; the weston test reads both.)

# Sourced once, however many libraries source it.
[ -z "${versions_sourced:-}" ] || return 0
versions_sourced=1

# Where GLFW's Wayland code comes from, by GLFW series. 3.3's Debian build is
# X11 only, and its Wayland build is the package libglfw3-wayland, which
# conflicts with it: the tests unpack it and load it with LD_LIBRARY_PATH. 3.4
# has X11 and Wayland in one library, and picks one at run time: Wayland first
# when both are there, unless XDG_SESSION_TYPE says which the session is (a
# user's X11 or Wayland session sets it; the tests set it as a session would).
# 3.5 does the same: Debian's one libglfw3 reports "Wayland X11" in its version.
declare -A glfw_wayland_package=([3.3]=libglfw3-wayland [3.4]="" [3.5]="")

# The frame of a window where the compositor draws none (GNOME; sway told
# `border csd`), by GLFW series: 3.3 draws its own; 3.4 has libdecor draw it,
# through a plugin. libdecor's GTK plugin (the one GNOME has) pins a window
# that is not resizable at every size it is committed at, full screen and
# maximized included, so after either the window never returns to 800 x 600
# (the README's known limits). The tests use the cairo plugin, which keeps the
# size; TEST_LIBDECOR_PLUGIN names another, e.g. libdecor-gtk.so. 3.5 loads
# libdecor and its plugin for its frame as 3.4 does.
declare -A glfw_frame_plugin=([3.3]="" [3.4]=libdecor-cairo.so [3.5]=libdecor-cairo.so)

# Wine's XInput, in the Windows build's tests: off before this Wine major
# version. GLFW 3.3 has XInput start its polling thread in glfwInit and frees
# it in glfwTerminate, and Wine 8.0 lets that thread return into the unloaded
# library, which now and then crashes the ending program (status 137, 4 runs
# of 68 on 2026-12-15; none of 40 with XInput off). Wine 10.0's thread holds the library, and GLFW
# 3.4 starts it only for a program that uses joysticks.
wine_xinput_safe_from=10

# The key combinations that the system itself makes a request to close the
# focused window, with no window manager (as in the tests), by system: Windows
# makes Alt+F4 the window's close command (its default window procedure turns
# it into SC_CLOSE, then WM_CLOSE), which GLFW reports as the close button's
# request, so the program ends with 0; Wine does as Windows does. X11 has no
# such key: a window manager may bind one, and without one Alt+F4 is a key like
# any other, which the program ignores.
declare -A system_close_keys=([windows]=alt+F4 [x11]="")

# The option that picks weston's pixman renderer, by weston's major version:
# weston 10 (Debian 12) knows only --use-pixman; weston 14 (Debian 13) names
# the renderer and calls --use-pixman a deprecated alias.
declare -A weston_pixman_option=([10]=--use-pixman [14]=--renderer=pixman)

# The library's own line for each fatal error the tests cause, by GLFW series
# and case; %s is the display's name. 3.4 tries each platform it has in turn
# and, unless XDG_SESSION_TYPE named one, reports only that none could start,
# where 3.3 named the display it could not open. 3.5 chooses its platform as
# 3.4 does, and prints the same line in each case.
declare -A glfw_fatal_line=(
    ["3.3 no display"]='X11: The DISPLAY environment variable is missing'
    ["3.3 unreachable display"]='X11: Failed to open display %s'
    ["3.3 unreachable display in an X11 session"]='X11: Failed to open display %s'
    ["3.3 no GLX"]='GLX: GLX extension not found'
    ["3.3 no Wayland compositor"]='Wayland: Failed to connect to display'
    ["3.3 no Wayland compositor in a Wayland session"]='Wayland: Failed to connect to display'
    ["3.4 no display"]='Failed to detect any supported platform'
    ["3.4 unreachable display"]='Failed to detect any supported platform'
    ["3.4 unreachable display in an X11 session"]='X11: Failed to open display %s'
    ["3.4 no GLX"]='GLX: GLX extension not found'
    ["3.4 no Wayland compositor"]='Failed to detect any supported platform'
    ["3.4 no Wayland compositor in a Wayland session"]='Wayland: Failed to connect to display'
    ["3.5 no display"]='Failed to detect any supported platform'
    ["3.5 unreachable display"]='Failed to detect any supported platform'
    ["3.5 unreachable display in an X11 session"]='X11: Failed to open display %s'
    ["3.5 no GLX"]='GLX: GLX extension not found'
    ["3.5 no Wayland compositor"]='Failed to detect any supported platform'
    ["3.5 no Wayland compositor in a Wayland session"]='Wayland: Failed to connect to display'
)
