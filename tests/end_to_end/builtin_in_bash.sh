#!/usr/bin/env bash
# The builtin among the shell's own commands: its output stays in order with
# the shell's in a file, a pipe and a command substitution, bash finds it
# through BASH_LOADABLES_PATH, and help describes it as bash's own builtins
# are described.
#
# Usage: builtin_in_bash.sh BUILTIN
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
builtin=$1
need_tools od
need_inputs "$builtin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The file's directory on the search path, and its name alone to enable -f.
BASH_LOADABLES_PATH=${builtin%/*} enable -f "${builtin##*/}" TELVARO

# Bytes as od shows them, so CR and the missing line ends are visible.
bytes() {
    od -An -c
}
# TELVARO succeeds with 13 to 15, which set -e takes for a failure.
mixed() {
    echo a
    TELVARO 1 || true
    printf b
    TELVARO 2 || true
    echo c
}
expected=$(printf 'a\n"ID"=hex:1,0\r\nb"ID"=hex:2,0\r\nc\n' | bytes)

mixed >"$work/file"
[[ $(bytes <"$work/file") == "$expected" ]] || fail "into a file: $(bytes <"$work/file")"
piped=$(mixed | bytes)
[[ $piped == "$expected" ]] || fail "into a pipe: $piped"
# A command substitution drops the last line end, and only that.
substituted=$(mixed)
[[ $(printf '%s\n' "$substituted" | bytes) == "$expected" ]] || fail "into a command substitution: $substituted"

# Each call is independent of the ones before it.
TELVARO 65535 x >/dev/null || true
[[ $(TELVARO 0 | bytes) == "$(printf '"ID"=hex:0,0\r\n' | bytes)" ]] || fail "after a usage run, TELVARO 0"

# help: the synopsis and the summary, then the long description.
[[ $(help -s TELVARO) == "TELVARO: TELVARO decimaltoconvert" ]] || fail "help -s: $(help -s TELVARO)"
[[ $(help -d TELVARO) == "TELVARO - Print the registry export line for a binary value ID." ]] ||
    fail "help -d: $(help -d TELVARO)"
long=$(help TELVARO)
[[ $long == *"Exit Status:"* && $long == *"255 if the text could not be"* ]] || fail "help: $long"

[[ $status -eq 0 ]] && echo "the builtin's output is in order, and bash finds and describes it"
exit $status
