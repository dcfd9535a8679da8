# shellcheck shell=bash
# glfw: the GLFW that a program loads here, and its facts
# (scripts/lib/versions.sh): its version and series, its Wayland code, the
# library's fatal lines, and checks that the library loaded is the one
# under test.
# Sourcing it only defines, and points TEST_HELPERS at the dev build's
# helpers when it is not set.

[ -z "${glfw_sourced:-}" ] || return 0
glfw_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/versions.sh
. "$(dirname "${BASH_SOURCE[0]}")/versions.sh"

# The tests' helpers (CTest sets TEST_HELPERS; by hand, the dev build's).
: "${TEST_HELPERS:=$repo_root/build/dev/tests}"

# glfw_version: the version string of the GLFW that a program loads here,
# LD_LIBRARY_PATH included, e.g. "3.4.0 Wayland X11 GLX ...".
glfw_version() {
    "$TEST_HELPERS/glfw_version" || fail "glfw_version (in TEST_HELPERS, $TEST_HELPERS) failed"
}

# glfw_series: "3.3", "3.4" or "3.5", of the GLFW that a program loads here.
glfw_series() {
    local version
    version=$(glfw_version)
    version=${version%% *}
    echo "${version%.*}"
}

# glfw_has_wayland: whether that library has GLFW's Wayland code in it.
glfw_has_wayland() {
    [[ " $(glfw_version) " == *" Wayland "* ]]
}

# glfw_fact TABLE [CASE]: TABLE's entry (scripts/lib/versions.sh) for the
# library in use, and CASE; a version it has no entry for stops the test: a
# new version is measured, not guessed.
glfw_fact() {
    local -n table=$1
    local series key
    series=$(glfw_series)
    key=$series${2:+ $2}
    [ -n "${table[$key]+set}" ] ||
        fail "GLFW $series${2:+ for \"$2\"}: no entry in $1 (scripts/lib/versions.sh); measure it"
    echo "${table[$key]}"
}

# wayland_package: the package of GLFW's Wayland code for the library in use;
# empty: that library has it.
wayland_package() {
    glfw_fact glfw_wayland_package
}

# fatal_line CASE [DISPLAY]: the line that the library in use prints for CASE.
fatal_line() {
    local format
    format=$(glfw_fact glfw_fatal_line "$1")
    # shellcheck disable=SC2059 # the table holds the format
    printf "$format" "${2:-}"
}

# use_wayland_library: the program loads a GLFW with its Wayland code: the
# installed library where that has it, else the Wayland build unpacked by
# tests/desktop/wayland_library.sh (GLFW_WAYLAND_LIBRARY names its folder).
use_wayland_library() {
    if [ -f "${GLFW_WAYLAND_LIBRARY:-}/libglfw.so.3" ]; then
        export LD_LIBRARY_PATH=$GLFW_WAYLAND_LIBRARY
    fi
    glfw_has_wayland || fail "GLFW with Wayland: expected \"Wayland\" in the library's version," \
        "observed \"$(glfw_version)\" (GLFW_WAYLAND_LIBRARY: \"${GLFW_WAYLAND_LIBRARY:-}\")"
    expect_glfw_under_test
}

# expect_glfw_under_test: where a run names the GLFW under test
# (TEST_GLFW_VERSION, as glfw_version reports it: scripts/test-glfw-testing.sh),
# the library loaded here is that one. Checked where a test names its program
# or starts its X server, and again where it changes the library's path.
expect_glfw_under_test() {
    [ -n "${TEST_GLFW_VERSION:-}" ] || return 0
    local loaded
    loaded=$(glfw_version)
    [ "$loaded" = "$TEST_GLFW_VERSION" ] || fail "the GLFW loaded: expected \"$TEST_GLFW_VERSION\"," \
        "observed \"$loaded\" (LD_LIBRARY_PATH: \"${LD_LIBRARY_PATH:-}\")"
}
