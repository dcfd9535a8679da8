# shellcheck shell=bash disable=SC2034 # lists for the scripts that source this
# packages: Debian packages: what each build needs, installing what is
# missing, and the archives this machine installs from.
# Sourcing it only defines.
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# as_root COMMAND...: runs COMMAND as root, through sudo when not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        command -v sudo >/dev/null || fail "needs root or sudo for: $*"
        sudo "$@"
    fi
}

# ensure_packages PACKAGE...: installs the Debian packages that are missing,
# without their recommendations, showing apt's own progress.
ensure_packages() {
    local missing=() package status
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || missing+=("$package")
    done
    [ "${#missing[@]}" -gt 0 ] || return 0
    step "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
    step "(a fresh machine takes a minute or two; apt shows its progress)"
    apt_get update -q || fail "apt-get update failed"
    apt_get install -y -q --no-install-recommends "${missing[@]}" ||
        fail "could not install ${missing[*]}"
}

# apt_get ARG...: apt-get as root, never asking, waiting for another apt to finish.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# apt_sources: the archives this machine installs packages from, one line each
# suite, from either form of apt's sources: URI, suite, components and the
# keyring that signs it (empty: apt's own), separated by tabs.
apt_sources() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ ! -e "$f" ] || awk '
            /^Types:/ { deb = / deb( |$)/ } /^URIs:/ { uri = $2 } /^Enabled: *no/ { deb = 0 }
            /^Suites:/ { suites = $0 } /^Components:/ { sub(/^Components: */, ""); components = $0 }
            /^Signed-By:/ { key = $2 } /^$/ { flush() } END { flush() }
            function flush(  n, i, s) {
                if (deb && uri != "") {
                    n = split(suites, s, " ")
                    for (i = 2; i <= n; i++) print uri "\t" s[i] "\t" components "\t" key
                }
                deb = 0; uri = ""; suites = ""; components = ""; key = ""
            }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ ! -e "$f" ] || awk '
            $1 == "deb" {
                key = ""; i = 2
                if ($2 ~ /^\[/) {
                    for (; i <= NF; i++) {
                        if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                components = ""
                for (c = i + 2; c <= NF; c++) components = components (components == "" ? "" : " ") $c
                print $i "\t" $(i + 1) "\t" components "\t" key
            }' "$f"
    done
}

# archive_uri SUITE: the first archive that this machine has SUITE from.
archive_uri() {
    apt_sources | awk -F '\t' -v suite="$1" '$2 == suite && !found { print $1; found = 1 }'
}

# Debian's archive keys, every release's (debian-archive-keyring).
archive_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# private_apt SOURCE_LINE...: sets private_apt_options, an apt in $work/apt
# that reads only the given sources (lines of a sources.list), leaving the
# machine's apt configuration and state untouched, and reads their index
# (apt-get update). A signature that does not check fails. An index older
# than its own Valid-Until is refused at first; it is then accepted, its
# signature still checked, and private_apt_expired says when it expired.
private_apt() {
    local dir=$work/apt
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
    printf '%s\n' "$@" >"$dir/sources.list"
    private_apt_options=(
        -o "Dir::Etc::SourceList=$dir/sources.list"
        -o "Dir::Etc::SourceParts=$dir/sources.list.d"
        -o "Dir::State=$dir"
        -o "Dir::State::Lists=$dir/lists"
        -o "Dir::State::status=/var/lib/dpkg/status"
        -o "Dir::Cache=$dir/cache"
        -o "APT::Sandbox::User=root"
        -o "Debug::NoLocking=1"
    )
    private_apt_expired=
    failure_logs+=("$dir/update.log")
    # Valid-Until checked, whatever the machine's own configuration says (apt
    # checks it only where it checks dates at all).
    if ! private_apt_update -o Acquire::Check-Valid-Until=true -o Acquire::Check-Date=true; then
        grep -q 'is expired' "$dir/update.log" ||
            fail "reading the package index of $* failed (apt's output below)"
        private_apt_options+=(-o Acquire::Check-Valid-Until=false)
        private_apt_update ||
            fail "reading the expired package index of $* failed (apt's output below)"
        private_apt_expired=$(sed -n 's/^Valid-Until: //p' "$dir"/lists/*_InRelease | head -n1)
    fi
}
# private_apt_update [APT_OPTION]...: apt-get update, failing on any error or
# warning (an archive that cannot be reached is only a warning to apt).
private_apt_update() {
    apt-get "${private_apt_options[@]}" "$@" update >"$work/apt/update.log" 2>&1 &&
        ! grep -q '^[EW]:' "$work/apt/update.log"
}

# What building and running the program needs (jq: the scripts read the
# presets file).
build_packages=(cmake make g++ libglfw3-dev libgl-dev jq)
# What running it on a virtual X server, finding its window, sending it keys
# and taking pictures of it need (libgl1-mesa-dri: the software driver).
display_packages=(xvfb libgl1-mesa-dri xdotool imagemagick)
# What watching it frame by frame (xwd) and reading its window's properties
# (xwininfo, xprop) need.
frame_packages=(x11-apps x11-utils)
# What the test suite needs beyond those.
test_packages=(libgtest-dev libx11-dev valgrind "${frame_packages[@]}")
# What the static checks need.
lint_packages=(clang-format clang-tidy cppcheck shellcheck)
# What the benchmarks need.
bench_packages=(libbenchmark-dev libxdamage-dev libx11-dev)
# What making and checking the packages needs (CPack reads the binary with file).
package_packages=(dpkg-dev file unzip desktop-file-utils)
# What cross-building for Windows needs.
windows_build_packages=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
# The mingw-w64 built for the Universal C Runtime, which the suite tests
# beside the msvcrt one: Debian 13 has it, Debian 12 none.
windows_ucrt_packages=()
if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != bookworm ]; then
    windows_ucrt_packages=(g++-mingw-w64-ucrt64 binutils-mingw-w64-ucrt64 mingw-w64-ucrt64-dev)
fi
# What testing that build needs: Wine runs it, icoutils reads its resources.
wine_packages=(wine wine64 icoutils)
# What the desktop tests need: window managers and their remote control,
# headless Wayland compositors with XWayland, a Wayland screenshot tool, a
# JSON reader for sway's answers, what the Wayland build of GLFW 3.3 (unpacked,
# not installed) loads, and the libdecor plugin that draws GLFW 3.4's frame.
desktop_packages=(openbox icewm wmctrl weston xwayland sway grim jq
    libwayland-client0 libwayland-cursor0 libwayland-egl1 libxkbcommon0 libegl1
    libdecor-0-plugin-1-cairo)

# preset_packages PRESET: sets `packages` to what configuring, building and
# testing that CMake preset need.
preset_packages() {
    packages=("${build_packages[@]}")
    local linux_tests=("${display_packages[@]}" "${test_packages[@]}")
    local tests=("${linux_tests[@]}" "${desktop_packages[@]}")
    case "$1" in
    release) packages+=("${package_packages[@]}") ;;
    dev) packages+=("${tests[@]}" "${windows_build_packages[@]}" "${windows_ucrt_packages[@]}"
        "${wine_packages[@]}") ;;
    fast) packages+=("${linux_tests[@]}") ;;
    debug | asan) packages+=("${tests[@]}") ;;
    clang) packages+=("${tests[@]}" clang) ;;
    bench) packages+=("${display_packages[@]}" "${bench_packages[@]}") ;;
    multi) packages+=(ninja-build) ;;
    windows) packages+=("${windows_build_packages[@]}") ;;
    *) fail "preset: expected release, dev, fast, debug, asan, clang, bench, multi or windows, observed \"$1\"" ;;
    esac
}
