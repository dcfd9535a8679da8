# shellcheck shell=bash disable=SC2034 # variables for the scripts that source this
# archives: the Debian archives this machine installs from, as its apt sources
# say them, and a private apt that reads chosen ones, leaving the machine's apt
# configuration and state alone.
# Sourcing it only defines.

[ -z "${archives_sourced:-}" ] || return 0
archives_sourced=1
# shellcheck source=scripts/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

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
