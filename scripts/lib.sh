# The helpers that the scripts in .ci/, packaging/ and bench/ share. Source it
# from a bash script that has set -euo pipefail:
#
#   . "$(dirname "$0")/../scripts/lib.sh"

# Messages name the script that failed.
script_name=${0##*/}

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
# headless and quiet: no display is ever reached for, Wine's diagnostics stay
# off standard error, and the .NET and HTML engines, which only cost time
# when the prefix is made, are left out. A program that hangs is stopped
# after five minutes, which making a prefix never takes.
#
# Usage: run_under_wine PREFIX PROGRAM [ARGUMENT...]
run_under_wine() {
    local prefix=$1
    shift
    env -u DISPLAY WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= timeout 300 wine "$@"
}
