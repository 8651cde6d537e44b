#!/usr/bin/env bash
# TELVARO.exe is a console program that Windows may load at a random address
# anywhere in the 64-bit space and never executes its data (DYNAMIC_BASE,
# HIGH_ENTROPY_VA and NX_COMPAT, with its relocation information kept), and
# it is no larger than its limit, version resource included.
#
# Usage: exe_header_and_size.sh OBJDUMP BINARY LARGEST_SIZE
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
objdump=$1
binary=$2
largest_size=$3
need_tools "$objdump" awk wc
need_inputs "$binary"

headers=$("$objdump" -p "$binary")
status=0

# The hexadecimal value of a field of the PE header, as objdump shows it:
# its name, then the value.
field() {
    local value
    value=$(printf '%s\n' "$headers" | awk -v name="$1" '$1 == name { print $2; exit }')
    [[ -n $value ]] || { echo "objdump shows no $1 for $binary" >&2; return 1; }
    echo $((16#${value#0x}))
}

characteristics=$(field DllCharacteristics)
for flag in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
    if ((!(characteristics & ${flag#*:}))); then
        echo "$binary lacks ${flag%:*} in its DllCharacteristics"
        status=1
    fi
done
# With its relocation information stripped, Windows loads a program only at
# its preferred address, whatever DYNAMIC_BASE says.
file_characteristics=$(field Characteristics)
if ((file_characteristics & 0x1)); then
    echo "$binary has its relocation information stripped"
    status=1
fi
# A console program gets the console's standard handles; any other gets none.
subsystem=$(field Subsystem)
if ((subsystem != 3)); then
    echo "$binary is not a console program"
    status=1
fi

size=$(wc -c <"$binary")
if ((size > largest_size)); then
    echo "$binary is $size bytes, more than $largest_size"
    status=1
fi

((status == 0)) && echo "$binary: $size bytes, a console program with DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT"
exit $status
