#!/bin/sh
# A conversion and a usage run each allocate nothing on the heap.
#
# Usage: no_heap_allocation.sh VALGRIND READELF BINARY
. "$(dirname "$0")/../support/check.sh"
valgrind=$1
readelf=$2
binary=$3
need_tools "$valgrind" "$readelf" grep
need_inputs "$binary"
# Valgrind counts allocations by replacing malloc in the C library that the
# program loads. A static program carries its own malloc, which valgrind never
# sees: it would count none, whatever the program allocated.
if ! "$readelf" -lW "$binary" | grep -q '^ *INTERP '; then
    echo "$binary is statically linked: valgrind cannot see its malloc, so its allocations cannot be counted"
    exit 1
fi
status=0
for arguments in "1234" "1 2"; do
    # Word splitting of $arguments is wanted: "1 2" is two arguments.
    # shellcheck disable=SC2086
    report=$("$valgrind" --log-fd=3 "$binary" $arguments 3>&1 >/dev/null 2>&1)
    summary=$(printf '%s\n' "$report" | grep 'total heap usage')
    echo "TELVARO $arguments: ${summary#*== }"
    case "$summary" in
        *" 0 allocs, 0 frees, 0 bytes allocated"*) ;;
        *) status=1 ;;
    esac
done
exit $status
