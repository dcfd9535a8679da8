# shellcheck shell=bash disable=SC2034 # `windows_paths`, for the scripts that source this
# wine: Wine's environment and lifecycle for the Windows build's runs: quiet,
# clear of its known faults, its processes ended, and a prefix removed with
# the server's folder that Wine keeps outside it.
# Sourcing it only defines; program.sh sources it.

[ -z "${wine_sourced:-}" ] || return 0
wine_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=scripts/lib/versions.sh
. "$(dirname "${BASH_SOURCE[0]}")/versions.sh"

# to_windows_paths PATH...: sets `windows_paths` to each path as Windows names
# it. Under load, winepath now and then ends with status 1 and no output while
# the prefix's server starts again after the run before (seen with four tests
# at a time beside two busy loops): that is "not yet".
windows_paths=()
to_windows_paths() {
    wait_until "winepath to name $* as Windows does" try_windows_paths "$@"
}
try_windows_paths() {
    local paths
    if ! paths=$(winepath -w "$@" 2>"$work/winepath.log") || [ "$(grep -c . <<<"$paths")" -ne "$#" ]; then
        observed="winepath: \"$paths\" $(cat "$work/winepath.log")"
        return 1
    fi
    mapfile -t windows_paths <<<"$paths"
}

# use_wine_environment: Wine quiet, without the .NET and HTML installers, and
# clear of two faults of Wine's own: XInput where that Wine's needs it off, and
# TMPDIR.
use_wine_environment() {
    local disabled=mscoree,mshtml
    # Wine 8.0's XInput thread can return into GLFW 3.3's freed library
    # (wine_xinput_safe_from, scripts/lib/versions.sh).
    if wine_without_xinput; then
        disabled+=,xinput1_1,xinput1_2,xinput1_3,xinput1_4,xinput9_1_0
    fi
    export WINEDEBUG=-all WINEDLLOVERRIDES="$disabled="
    # Debian's Wine 10.0 aborts every process (wineboot, wineserver -k, the
    # program) with "free(): invalid pointer" while TMPDIR is set and
    # /run/user/UID is missing: Debian's patch that picks the server's folder
    # frees the variable's own string. Wine then keeps that folder in /tmp,
    # and remove_wine_prefix removes it.
    unset TMPDIR
    # A program finds its DLLs beside it, as on Windows, not on a path of ours.
    unset WINEPATH
}

# wine_without_xinput: whether the Wine here needs XInput off
# (scripts/lib/versions.sh): one before wine_xinput_safe_from, or one whose
# version it does not tell.
wine_without_xinput() {
    local major
    major=$(wine --version 2>/dev/null || true)
    major=${major#wine-}
    major=${major%%.*}
    ! [[ $major =~ ^[0-9]+$ ]] || [ "$major" -lt "$wine_xinput_safe_from" ]
}

# stop_wine: ends Wine's processes and waits (at most 30 s) until its server
# is gone: a later process that reached the dying server would be killed
# along with it.
stop_wine() {
    wineserver -k 2>/dev/null || true
    timeout --kill-after=5 30 wineserver -w 2>/dev/null || true
}

# remove_wine_prefix: ends Wine's processes, then removes the prefix and its
# server's folder, which Wine keeps outside it: server-DEV-INO (the prefix's
# device and inode) in /tmp/wine-XXXXXX, a folder of the prefix's own named
# in its file "wineserver" (Debian), in /run/user/UID/wine (Debian, when that
# exists) or in /tmp/.wine-UID (Wine's own builds).
remove_wine_prefix() {
    [ -d "$WINEPREFIX" ] || return 0
    stop_wine
    local dev ino folder own uid
    read -r dev ino < <(stat -L -c '%d %i' "$WINEPREFIX")
    folder=$(printf 'server-%x-%x' "$dev" "$ino")
    own=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
    uid=$(id -u)
    if [[ $own =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "/tmp/$own"
    fi
    rm -rf "/run/user/$uid/wine/$folder" "/tmp/.wine-$uid/$folder" "$WINEPREFIX"
}
