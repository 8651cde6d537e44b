#!/bin/sh
# The kernel loads TELVARO at a new random address in each run. Every system
# call is made from TELVARO's own code, so the address strace reports for its
# last one, exit_group, moves with the program: it must differ between two
# runs. A program linked to a fixed address makes the call from the same
# address every time. The chance that two random loads coincide is below one
# in a million.
#
# Usage: random_load_address.sh STRACE BINARY
. "$(dirname "$0")/../support/check.sh"
strace=$1
binary=$2
need_tools "$strace" timeout sed
need_inputs "$binary"

# Address randomization is the kernel's to give; a machine that turned it off
# cannot show it.
if [ "$(cat /proc/sys/kernel/randomize_va_space 2>/dev/null)" = 0 ]; then
    echo "address randomization is off on this machine (kernel.randomize_va_space = 0)"
    exit 77
fi

exit_address() {
    timeout 60 "$strace" -qq -i -e trace=exit_group "$binary" 1234 2>&1 >/dev/null |
        sed -n 's/^\[\([0-9a-f]*\)\] exit_group(14) .*/\1/p'
}
first=$(exit_address)
second=$(exit_address)
if [ -z "$first" ] || [ -z "$second" ]; then
    echo "strace saw no exit_group(14) from $binary 1234"
    exit 1
fi
if [ "$first" = "$second" ]; then
    echo "both runs called exit_group from 0x$first: $binary is loaded at a fixed address"
    exit 1
fi
echo "exit_group called from 0x$first, then from 0x$second"
