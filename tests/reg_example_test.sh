#!/bin/sh
# Runs the documented .reg example against the built TELVARO: it writes the
# exact file for a number, and on every failure (a wrong argument count, a
# line TELVARO could not write) leaves no file of its own behind and keeps an
# older example.reg as it was.
#
# Usage: reg_example_test.sh TELVARO SCRIPT
telvaro=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
ln -s "$telvaro" "$work/bin/TELVARO"
PATH=$work/bin:$PATH
export PATH
cd "$work/run" || exit 1
status=0

fail() {
    echo "FAILED: $*"
    status=1
}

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

header='REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Example]\r\n'

sh "$script" 1234 || fail "a good run exited $?"
expect_files "TELVARO 1234" "$header\"ID\"=hex:d2,4\r\n\r\n"
rm -f example.reg

for arguments in "" "1 2"; do
    # Word splitting of $arguments is wanted: "1 2" is two arguments.
    # shellcheck disable=SC2086
    if sh "$script" $arguments 2>/dev/null; then
        fail "arguments '$arguments' succeeded"
    fi
    expect_files "arguments '$arguments'" ""
done

# The header fits under the file-size limit, the line does not, so TELVARO
# is the one whose write fails. SIGXFSZ is ignored, as a caller may have it,
# so the shell's own writes fail instead of killing it.
printf 'an older file' >example.reg
(
    trap '' XFSZ
    exec prlimit --fsize=60 sh "$script" 65535 2>/dev/null
) && fail "a line that could not be written succeeded"
[ "$(ls -A)" = example.reg ] || fail "a failed line left '$(ls -A)'"
[ "$(cat example.reg)" = "an older file" ] || fail "a failed line changed the older example.reg"

[ $status -eq 0 ] && echo "the .reg example writes the file, and leaves none on every failure"
exit $status
