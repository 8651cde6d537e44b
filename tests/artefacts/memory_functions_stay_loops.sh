#!/usr/bin/env bash
# The memory functions of the runtime with no C library, as compiled for the
# program, are loops: none of memcpy, memmove, memset and memcmp calls or
# jumps to any of the four. A compiler that sees a copy or a clear in a loop
# may make it a call to memcpy or memset (GCC does at -O3), and inside these
# functions that call is to themselves: an endless recursion the first time
# the program needs one. A test of the functions built under other names
# never sees it, since there the call reaches the C library's.
#
# Usage: memory_functions_stay_loops.sh OBJDUMP OBJECT...
# (any OBJECT may be a CMake list of them, as CTest passes $<TARGET_OBJECTS>)
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"
. "$(dirname "$0")/../support/check.sh"
objdump=$1
shift
need_tools "$objdump" awk grep
objects=()
for argument in "$@"; do
    IFS=';' read -r -a listed <<<"$argument"
    objects+=("${listed[@]}")
done
need_inputs "${objects[@]}"

# objdump -dr starts each function with "ADDRESS <NAME>:" and shows each
# relocation of its code as "OFFSET: R_TYPE SYMBOL[+-ADDEND]": every call or
# jump to another function needs one.
reports=""
for object in "${objects[@]}"; do
    listing=$("$objdump" -dr "$object") || fail "$objdump failed on $object"
    reports+=$(printf '%s\n' "$listing" | awk '
        function memory_function(name) { return name ~ /^mem(cpy|move|set|cmp)$/ }
        /^[0-9a-f]+ <[^>]+>:$/ { name = substr($2, 2, length($2) - 3); if (memory_function(name)) print "found", name; next }
        $2 ~ /^R_/ && memory_function(name) { symbol = $3; sub(/[-+].*/, "", symbol); if (memory_function(symbol)) print name, "calls", symbol }')$'\n'
done

status=0
for function in memcpy memmove memset memcmp; do
    grep -qx "found $function" <<<"$reports" || { echo "no $function among the objects"; status=1; }
done
if grep -v '^found \|^$' <<<"$reports"; then
    status=1
fi
((status == 0)) && echo "memcpy, memmove, memset and memcmp call none of the four, in ${#objects[@]} objects"
exit $status
