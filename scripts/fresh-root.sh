#!/bin/bash
# Runs the README's two commands as a newcomer would, on a fresh Debian root
# of a named release: a minimal debootstrap from this machine's own apt
# sources, /proc, /dev, a private /dev/shm and /sys mounted, a clone of one
# commit inside, both commands run as root with no display, then the Windows
# package's build. Reports each command's time and the tests' result. Needs
# root; the root is removed after.
# Usage: fresh-root.sh RELEASE [COMMIT]   e.g. fresh-root.sh trixie (COMMIT: HEAD)
set -euo pipefail
# shellcheck source=lib/packages.sh
. "$(dirname "$0")/lib/packages.sh"
# shellcheck source=lib/archives.sh
. "$(dirname "$0")/lib/archives.sh"
start_script
cd "$repo_root"
[ "$#" -ge 1 ] && [ "$#" -le 2 ] || fail "usage: $0 RELEASE [COMMIT]"
release=$1
commit=$(git rev-parse --verify "${2:-HEAD}^{commit}") || fail "no such commit: ${2:-HEAD}"
self=$repo_root/scripts/fresh-root.sh
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || fail "a Debian root is made as root: run it as root or with sudo"
    rm -rf "$work"
    exec sudo bash "$self" "$@"
fi

# Mounts live in a mount namespace of their own: none can leak into the
# machine's (a shared /dev would pass the tmpfs on), and all go with it
# however the script ends.
if [ "${FRESH_ROOT_NAMESPACE:-}" != "$$" ]; then
    ensure_packages debootstrap util-linux
    rm -rf "$work"
    exec unshare --mount --propagation private env FRESH_ROOT_NAMESPACE=$$ bash "$self" "$@"
fi

# The machine's own archives, for its main suite and its security suite.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive=$(archive_uri "$codename")
security=$(archive_uri "$codename-security")
[ -n "$archive" ] || fail "this machine's apt sources: expected a deb entry for $codename, observed none"

# The root lives beside the work folder, not in it: the work folder is removed
# with a plain rm, and the root holds the machine's /dev while mounted.
root=$(mktemp -d /var/tmp/fresh-root.XXXXXX)
# It is the root's /: every user there (sway runs as nobody) must enter it.
chmod 755 "$root"
log=$work/debootstrap.log
failure_logs+=("$log")
step "Making a fresh Debian $release root (debootstrap, minimal, with git)"
started=$(now_ms)
debootstrap --variant=minbase --include=git,ca-certificates "$release" "$root" "$archive" \
    >"$log" 2>&1 || fail "debootstrap $release failed"
failure_logs=("${failure_logs[@]/"$log"/}")
{
    echo "deb $archive $release main"
    echo "deb $archive $release-updates main"
    [ -z "$security" ] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
made_in=$((($(now_ms) - started + 500) / 1000))

# end_root_processes: kills what a command left running in the root (a
# daemon there would keep its mounts busy).
end_root_processes() {
    local proc pids=()
    for proc in /proc/[0-9]*; do
        if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
            pids+=("${proc#/proc/}")
        fi
    done
    [ "${#pids[@]}" -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
}

mounts=(proc dev dev/pts dev/shm sys)
unmount_all() {
    local i
    end_root_processes
    # Lazily where busy: the namespace is this script's alone.
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        if mountpoint -q "$root/${mounts[i]}"; then
            umount "$root/${mounts[i]}" 2>/dev/null || umount -l "$root/${mounts[i]}"
        fi
    done
    # Only a root with nothing mounted in it is removed.
    if [ -z "$(findmnt -rn -o TARGET | grep -F "$root/" || true)" ]; then
        rm -rf --one-file-system "$root"
    else
        echo "Still mounted, so not removed: $root" >&2
    fi
}
on_exit unmount_all
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mount -t sysfs sysfs "$root/sys"

step "Cloning $commit into it"
clone=/root/simple-example
quietly "$work/clone.log" git clone -q --no-local "$repo_root" "$root$clone"
quietly "$work/clone.log" git -C "$root$clone" checkout -q --detach "$commit"

# in_root LOG COMMAND: runs COMMAND in the clone as a fresh login would, with
# no display; its output goes to LOG, its progress lines to the terminal.
# What it leaves running is ended after it.
in_root() {
    local log=$1 pid shown status=0
    shift
    # There before tail reads it, which may be before the command starts.
    : >"$log"
    chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb ${CI:+CI="$CI"} bash -c "cd $clone && $*" >"$log" 2>&1 </dev/null &
    pid=$!
    tail -n +1 -f --pid="$pid" "$log" |
        grep --line-buffered -E '^==> |^ *[0-9]+/[0-9]+ Test |tests passed|FAIL' &
    shown=$!
    wait "$pid" || status=$?
    wait "$shown" || true
    end_root_processes
    return "$status"
}

results=()
run_timed() {
    local name=$1 status=0 begun
    begun=$(now_ms)
    step "Running $name in the $release root"
    in_root "$work/$(basename "${name%% *}" .sh).log" "$name" || status=$?
    local seconds=$((($(now_ms) - begun + 500) / 1000))
    results+=("$(printf '%-24s %4d s  %s' "$name" "$seconds" \
        "$([ "$status" -eq 0 ] && echo passed || echo "FAILED (status $status)")")")
    return "$status"
}
overall=0
run_timed scripts/run.sh || overall=1
if [ "$overall" -eq 0 ]; then
    run_timed scripts/test.sh || overall=1
fi
# And the Windows package, which a newcomer makes next.
run_timed "scripts/build.sh windows" || overall=1
test_summary=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$work/test.log" 2>/dev/null |
    tail -n1 || true)

echo "Debian $release root ($(chroot "$root" cat /etc/debian_version)), commit ${commit:0:12}:"
echo "  $(printf '%-24s %4d' debootstrap "$made_in") s"
printf '  %s\n' "${results[@]}"
echo "  tests: ${test_summary:-none ran}"
if [ "$overall" -ne 0 ]; then
    failure_logs+=("$work/run.log" "$work/test.log" "$work/build.log")
    fail "the README's commands did not pass on a fresh Debian $release root"
fi
