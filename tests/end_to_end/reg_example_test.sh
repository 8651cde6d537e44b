#!/bin/sh
# Runs the .reg example against the built TELVARO: it writes the exact file
# for a number, with each byte in two digits, and on every failure (a wrong
# argument count, a line TELVARO could not write, a file the script could not
# write) leaves no file of its own behind and keeps an older example.reg as it
# was.
#
# Usage: reg_example_test.sh TELVARO SCRIPT
. "$(dirname "$0")/../support/check.sh"
telvaro=$1
script=$2
need_tools prlimit cmp
need_inputs "$telvaro" "$script"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
ln -s "$telvaro" "$work/bin/TELVARO"
PATH=$work/bin:$PATH
export PATH
cd "$work/run" || exit 1

# Leaves only the files named, with example.reg holding the given bytes.
expect_files() {
    what=$1
    expected_reg=$2
    listing=$(ls -A)
    if [ -n "$expected_reg" ]; then
        [ "$listing" = example.reg ] || fail "$what: left '$listing', expected only example.reg"
        printf '%b' "$expected_reg" | cmp -s - example.reg || fail "$what: example.reg holds the wrong bytes"
    else
        [ -z "$listing" ] || fail "$what: left '$listing', expected nothing"
    fi
}

header='Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Example]\r\n'

# Each byte in two digits, whether TELVARO wrote it with one or two.
while read -r number bytes; do
    sh "$script" "$number" || fail "TELVARO $number: the script exited $?"
    expect_files "TELVARO $number" "$header\"ID\"=hex:$bytes\r\n\r\n"
    rm -f example.reg
done <<'TABLE'
0 00,00
1234 d2,04
4096 00,10
61455 0f,f0
65535 ff,ff
TABLE

for arguments in "" "1 2"; do
    # Word splitting of $arguments is wanted: "1 2" is two arguments.
    # shellcheck disable=SC2086
    if sh "$script" $arguments 2>/dev/null; then
        fail "arguments '$arguments' succeeded"
    fi
    expect_files "arguments '$arguments'" ""
done

# Every write the example depends on fails in turn, under a file-size limit
# that it does not fit: TELVARO's line (the limit set on TELVARO alone), then
# each of the script's own writes (the limit set on the whole script, which
# TELVARO's 16 bytes fit). SIGXFSZ is ignored, as a caller may have it, so
# the writes fail instead of killing the writer.
mkdir "$work/limited"
while read -r limited bytes what; do
    printf 'an older file' >example.reg
    if [ "$limited" = TELVARO ]; then
        printf '#!/bin/sh\nexec prlimit --fsize=%s "%s" "$@"\n' "$bytes" "$telvaro" >"$work/limited/TELVARO"
        chmod +x "$work/limited/TELVARO"
        run_path=$work/limited:$PATH script_limit=unlimited
    else
        run_path=$PATH script_limit=$bytes
    fi
    (
        trap '' XFSZ
        PATH=$run_path
        exec prlimit --fsize="$script_limit" sh "$script" 65535 2>/dev/null
    ) && fail "$what not written under a $bytes-byte limit: the script succeeded"
    [ "$(ls -A)" = example.reg ] || fail "$what not written: left '$(ls -A)'"
    [ "$(cat example.reg)" = "an older file" ] || fail "$what not written: the older example.reg changed"
done <<'TABLE'
TELVARO 10 TELVARO's line
script 20 the header
script 90 the value's line
TABLE

[ $status -eq 0 ] && echo "the .reg example writes the file, and leaves none on every failure"
exit $status
