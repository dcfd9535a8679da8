# shellcheck shell=bash disable=SC2034,SC2154 # variables for the scripts that source this; work and fail: common.sh
# archive: this machine's own Debian archives, read from its apt sources, and
# a private apt that reads another suite from them, leaving the machine's apt
# configuration and state untouched. Sourced after common.sh.

# apt_sources: "URI SUITE" for each deb entry in either form of apt's sources.
apt_sources() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ ! -e "$f" ] || awk '/^Types:/ { deb = / deb( |$)/ } /^URIs:/ { uri = $2 } /^Enabled: *no/ { deb = 0 }
            /^Suites:/ { suites = $0 } /^$/ { flush() } END { flush() }
            function flush(  n, i, s) { if (deb && uri != "") { n = split(suites, s, " ")
                for (i = 2; i <= n; i++) print uri, s[i] } deb = 0; uri = ""; suites = "" }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ ! -e "$f" ] || sed -nE \
            's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' "$f"
    done
}

# first_uri SUITE: the first archive that the machine has SUITE from.
first_uri() {
    apt_sources | awk -v suite="$1" '$2 == suite && !found { print $1; found = 1 }'
}

# Debian's archive keys, every release's (debian-archive-keyring).
archive_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# private_apt SUITE: sets private_apt_options, an apt in $work/apt that reads
# SUITE's main binary packages from the machine's own archive, its index
# signed by a key in archive_keyring, and reads that index (apt-get update).
# A signature that does not check fails. An index older than its own
# Valid-Until is refused at first; it is then accepted, its signature still
# checked, and private_apt_expired says when it expired.
private_apt() {
    local suite=$1 codename uri dir=$work/apt
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    uri=$(first_uri "$codename")
    [ -n "$uri" ] || fail "this machine's apt sources: expected a deb entry for $codename, observed none"
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
    echo "deb [signed-by=$archive_keyring] $uri $suite main" >"$dir/sources.list"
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
            fail "reading $suite's package index from $uri failed (apt's output below)"
        private_apt_options+=(-o Acquire::Check-Valid-Until=false)
        private_apt_update ||
            fail "reading $suite's expired package index from $uri failed (apt's output below)"
        private_apt_expired=$(sed -n 's/^Valid-Until: //p' "$dir"/lists/*_dists_"${suite}"_InRelease)
    fi
}
# private_apt_update [APT_OPTION]...: apt-get update, failing on any error or
# warning (an archive that cannot be reached is only a warning to apt).
private_apt_update() {
    apt-get "${private_apt_options[@]}" "$@" update >"$work/apt/update.log" 2>&1 &&
        ! grep -q '^[EW]:' "$work/apt/update.log"
}
