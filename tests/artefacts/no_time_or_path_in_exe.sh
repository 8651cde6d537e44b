#!/bin/sh
# TELVARO.exe is the same bytes whenever and wherever it is built: its PE
# header holds no link time, and it names none of the build's directories.
# Usage: no_time_or_path_in_exe.sh BINARY DIRECTORY...
binary=$1
shift

# The bytes of the binary from offset $1 on, $2 of them, as decimal numbers.
bytes_at() {
    od -An -tu1 -j "$1" -N "$2" "$binary" || exit 1
}

status=0

# The PE header starts where the little-endian word at 0x3C says; its time
# stamp is the 32-bit word 8 bytes into it.
pe_header=0
factor=1
for byte in $(bytes_at 60 4); do
    pe_header=$((pe_header + byte * factor))
    factor=$((factor * 256))
done
stamp=$(echo $(bytes_at $((pe_header + 8)) 4))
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
