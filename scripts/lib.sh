# The helpers that the scripts in .ci/, packaging/ and bench/ share. Source it
# from a bash script that has set -euo pipefail:
#
#   . "$(dirname "$0")/../scripts/lib.sh"

# Messages name the script that failed.
script_name=${0##*/}
# The checkout this library belongs to, wherever its caller runs.
telvaro_source=$(realpath "${BASH_SOURCE[0]%/*}/..")

# Says what went wrong and ends the script.
fail() {
    echo "$script_name: $*" >&2
    exit 1
}

# Runs a command under a heading, so a long log shows where each part begins.
step() {
    echo
    echo "==== $*"
    "$@"
}

# Runs COMMAND with its output added to LOG; when it fails, shows the log's
# last lines and fails, naming WHAT failed and where the whole log is.
#
# Usage: run_logged LOG WHAT COMMAND...
run_logged() {
    local log=$1 what=$2
    shift 2
    "$@" >>"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        fail "$what failed (log: $log)"
    }
}

# Builds TELVARO.exe alone, with the windows-tool preset, in DIRECTORY, with
# the output in LOG.
#
# Usage: build_windows_tool DIRECTORY LOG
build_windows_tool() {
    local directory=$1 log=$2
    run_logged "$log" "configuring TELVARO.exe's build" cmake --preset windows-tool -B "$directory"
    run_logged "$log" "building TELVARO.exe" cmake --build "$directory"
}

# The line and status that TELVARO 1234 must give, as od shows the bytes.
telvaro_1234_bytes=$(printf '"ID"=hex:d2,4\r\n' | od -An -tx1)
telvaro_1234_status=14

# Runs COMMAND 1234 and fails unless it prints exactly the line for 1234 and
# exits 14. COMMAND may be TELVARO itself, an emulator and TELVARO, or
# run_under_wine and TELVARO.exe.
#
# Usage: expect_telvaro_1234 WHAT COMMAND...
expect_telvaro_1234() {
    local what=$1 output status=0 bound=()
    shift
    # timeout runs programs only; a function of this library bounds its own run.
    [[ $(type -t "$1") == function ]] || bound=(timeout 120)
    output=$("${bound[@]}" "$@" 1234 | od -An -tx1) || status=$?
    [[ $output == "$telvaro_1234_bytes" ]] || fail "$what: TELVARO 1234 printed$output"
    ((status == telvaro_1234_status)) || fail "$what: TELVARO 1234 exited $status, not $telvaro_1234_status"
    echo "$what: TELVARO 1234 printed the line and exited $telvaro_1234_status"
}

# Fails unless every relative link of README, as an artefact ships it, leads
# to a file the artefact holds too. WHAT names the artefact.
#
# Usage: expect_links_resolve WHAT README
expect_links_resolve() {
    local what=$1 readme=$2 report
    report=$(sh "$telvaro_source/tests/artefacts/markdown_links.sh" "$readme") ||
        fail "$what: its README links to what it does not hold:"$'\n'"$report"
    echo "$what: every relative link of its README resolves"
}

# The longest single argument Linux passes: 131,071 bytes and the zero byte,
# the digits 1234567890 over and over.
longest_digit_argument() {
    local digits=1234567890
    while ((${#digits} < 131071)); do
        digits+=$digits
    done
    printf '%s' "${digits:0:131071}"
}

# Runs a Windows program under Wine with its own Wine installation in PREFIX,
# headless and quiet, as scripts/run-under-wine says. A program that hangs is
# stopped after five minutes, which making a prefix never takes.
#
# Usage: run_under_wine PREFIX PROGRAM [ARGUMENT...]
wine_runner=$telvaro_source/scripts/run-under-wine
run_under_wine() {
    timeout 300 "$wine_runner" "$@"
}

# Makes a Wine installation in PREFIX, a folder that does not exist yet, with
# one Wine server that serves every program run in it until stop_wine_prefix,
# rather than a new server after each pause of three seconds. What Wine says
# while it makes the prefix goes to PREFIX.log: the services it starts hold
# their output open for as long as the server runs.
#
# Usage: start_wine_prefix PREFIX
start_wine_prefix() {
    local prefix=$1
    mkdir "$prefix"
    WINEPREFIX=$prefix wineserver --persistent
    run_logged "$prefix.log" "starting Wine" run_under_wine "$prefix" wineboot --init </dev/null
}

# Stops the Wine server of PREFIX and removes what it kept outside PREFIX.
# The server outlives the programs it served, and keeps its socket in a
# directory of /tmp named after the prefix's device and inode:
# /tmp/.wine-UID/server-DEV-INODE with Debian 12's Wine,
# /tmp/wine-XXXXXX/server-DEV-INODE with Debian 13's. It cannot be put
# elsewhere: Debian 13's wineserver aborts ("free(): invalid pointer")
# whenever TMPDIR is set. PREFIX itself stays, for its caller to remove.
#
# Usage: stop_wine_prefix PREFIX
stop_wine_prefix() {
    local prefix=$1 server directory
    [[ -d $prefix ]] || return 0
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix timeout 120 wineserver -w || true
    server=server-$(stat -c %D "$prefix")-$(printf '%x' "$(stat -c %i "$prefix")")
    for directory in /tmp/.wine-"$(id -u)"/"$server" /tmp/wine-*/"$server"; do
        if [[ -d $directory ]]; then
            rm -rf "$directory"
            # Debian 13's Wine makes the directory above for this server alone.
            [[ ${directory%/*} == /tmp/.wine-* ]] || rmdir --ignore-fail-on-non-empty "${directory%/*}"
        fi
    done
}

# Installs what the cross build of the source package in SOURCE (a folder)
# for the Debian architecture ARCH needs, as Debian's build daemons have it:
# the cross compilers with ARCH's own C library, which dpkg-shlibdeps reads,
# and the build dependencies of ARCH itself, bash-builtins among them, which
# replaces another architecture's. For a root that packaging/dist or
# .ci/debian-architectures made, as root.
#
# Usage: install_cross_build_packages ARCH SOURCE
install_cross_build_packages() {
    local arch=$1 source=$2
    dpkg --add-architecture "$arch" &&
        apt-get update &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            "crossbuild-essential-$arch" "libc6-dev:$arch" &&
        DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends \
            -a "$arch" -P cross,nocheck "$source"
}

# Runs lintian on CHANGES (.changes files, with the packages they name) as
# strictly as it goes, its report added to LOG: every tag it reports, down to
# the pedantic and experimental ones, is either fixed or overridden with its
# reason, or this fails. Lintian needs no privilege to read them, and warns
# when it has one.
#
# Usage: expect_lintian_clean LOG CHANGES...
expect_lintian_clean() {
    local log=$1
    shift
    run_logged "$log" "lintian (every tag above is neither fixed nor overridden)" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups lintian --pedantic --display-info \
        --display-experimental --fail-on error,warning,info,pedantic,experimental "$@"
    echo "lintian: no tag that is not overridden in ${*##*/}"
}

# The Debian releases TELVARO is built and tested on, oldest first: Debian 12
# and 13, oldstable and stable. The downloads are built on the last.
debian_releases=(bookworm trixie)

# The apt sources of a minimal Debian SUITE (bookworm, trixie, ...) as
# Debian's own images have them in /etc/apt/sources.list.d/debian.sources:
# the suite and its updates from this machine's Debian mirror, its security
# updates from this machine's security mirror where it has one. apt itself
# reads this machine's sources, in either format, so options on a line and
# sources of other projects cannot get in the way; the mirror is the one that
# serves this machine's own release, whichever release SUITE is.
#
# Usage: debian_sources SUITE
debian_sources() {
    local suite=$1 release mirror security
    release=$(. /etc/os-release && echo "${VERSION_CODENAME-}")
    mirror=$(apt_repository_of "$release")
    [[ -n $mirror ]] || fail "this machine's apt sources name no Debian mirror for its release '$release'"
    security=$(apt_repository_of "$release-security")
    # This keyring holds the keys of every supported release, on the machine
    # (for mmdebstrap, which downloads) and in the root (for its own apt).
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
        "$mirror" "$suite" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg
    if [[ -n $security ]]; then
        printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: %s\n' \
            "$security" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg
    fi
}

# The URI of the repository that this machine's apt sources name for the
# suite RELEASE, whether or not its package lists were ever downloaded.
apt_repository_of() {
    # shellcheck disable=SC2016 # $(REPO_URI) is apt's own placeholder.
    apt-get --no-release-info indextargets --format '$(REPO_URI)' "Release: $1" "Target-Of: deb" | sort -u | head -n 1
}

# Makes a minimal Debian SUITE with mmdebstrap, as a new container of that
# release has it: the essential packages and apt, the sources of
# debian_sources in debian.sources, and empty package lists. TARGET is a
# directory, or /dev/null for a root that lives only while mmdebstrap's hooks
# run; further arguments are mmdebstrap's options, such as those hooks.
#
# Usage: make_debian_root SUITE TARGET [MMDEBSTRAP_OPTION...]
make_debian_root() {
    local suite=$1 target=$2
    shift 2
    debian_sources "$suite" | mmdebstrap --variant=minbase --quiet \
        --customize-hook='mv "$1/etc/apt/sources.list.d/0000main.sources" "$1/etc/apt/sources.list.d/debian.sources"' \
        "$@" "$suite" "$target" -
}
