#!/usr/bin/env bash
# TELVARO.exe loads no DLL but KERNEL32.dll, which Windows maps into every
# process anyway, and imports from it exactly the five functions its entry
# calls. Any other DLL or function fails the check, and so does a DLL loaded
# later (a delay-load import) or thread-local storage, whose callbacks would
# run before the entry.
#
# Usage: imports_only_kernel32.sh OBJDUMP BINARY
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
objdump=$1
binary=$2
need_tools "$objdump" awk
need_inputs "$binary"

# One line for each imported DLL, then one for each function, in the order
# objdump lists them: by DLL, then by name.
expected="KERNEL32.dll
KERNEL32.dll ExitProcess
KERNEL32.dll GetCommandLineW
KERNEL32.dll GetStdHandle
KERNEL32.dll Sleep
KERNEL32.dll WriteFile"

headers=$("$objdump" -p "$binary")
status=0

# In the import tables, each DLL starts with a "DLL Name:" line, then lists
# one function a line, ending in its name (before it the address and hint,
# and, in Debian 13's binutils, an ordinal), and ends at an empty line.
imports=$(printf '%s\n' "$headers" | awk '
    /^\tDLL Name: / { dll = $3; print dll; next }
    /^$/ { dll = ""; next }
    dll != "" && $1 ~ /^[0-9a-f]+$/ { print dll, $NF }')
if [[ $imports != "$expected" ]]; then
    echo "$binary imports:"
    printf '%s\n' "${imports:-nothing}"
    echo "and not exactly:"
    printf '%s\n' "$expected"
    status=1
fi

# The data directories that would load a DLL or run code before the entry
# must be empty: "Entry <n> <address> <size> <name>".
for directory in "Delay Import Directory" "Thread Storage Directory"; do
    size=$(printf '%s\n' "$headers" | awk -v name="$directory" '$1 == "Entry" && index($0, name) { print $4 }')
    if [[ -z $size ]]; then
        echo "objdump shows no $directory for $binary"
        status=1
    elif [[ $size != 00000000 ]]; then
        echo "$binary has a $directory of 0x$size bytes"
        status=1
    fi
done

if ((status == 0)); then
    echo "$binary imports only $(printf '%s\n' "$expected" | awk 'NR > 1 { printf "%s%s", sep, $2; sep = ", " }') from KERNEL32.dll"
fi
exit $status
