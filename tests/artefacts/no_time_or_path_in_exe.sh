#!/bin/sh
# TELVARO.exe is the same bytes whenever and wherever it is built: its PE
# header holds no link time, and it names none of the build's directories.
# Usage: no_time_or_path_in_exe.sh BINARY DIRECTORY...
. "$(dirname "$0")/../support/check.sh"
need_tools od grep
binary=$1
shift
need_inputs "$binary"
if [ $# -eq 0 ]; then
    echo "no directory given to look for in $binary"
    exit 1
fi

# The bytes of the binary from offset $1 on, $2 of them, as decimal numbers
# on one line.
bytes_at() {
    # shellcheck disable=SC2005,SC2046 # Split on purpose, into numbers one space apart.
    echo $(od -An -tu1 -j "$1" -N "$2" "$binary")
}

# A PE file starts with "MZ"; its PE header, which starts with "PE" and two
# zero bytes, where the little-endian word at 0x3C says. Anything else has no
# link time stamp to read.
if [ "$(bytes_at 0 2)" != "77 90" ]; then
    echo "$binary is not a PE file: it does not start with MZ"
    exit 1
fi
pe_header=0
factor=1
for byte in $(bytes_at 60 4); do
    pe_header=$((pe_header + byte * factor))
    factor=$((factor * 256))
done
if [ "$(bytes_at "$pe_header" 4)" != "80 69 0 0" ]; then
    echo "$binary has no PE header at offset $pe_header, where the word at 0x3C points"
    exit 1
fi

status=0

# The time stamp is the 32-bit word 8 bytes into the PE header.
stamp=$(bytes_at $((pe_header + 8)) 4)
if [ "$stamp" != "0 0 0 0" ]; then
    echo "$binary carries a link time stamp, bytes $stamp"
    status=1
fi

for directory in "$@"; do
    if grep -q -a -F "$directory" "$binary"; then
        echo "$binary names the build's directory $directory"
        status=1
    fi
done

[ $status -eq 0 ] && echo "no time stamp and no build directory in $binary"
exit $status
