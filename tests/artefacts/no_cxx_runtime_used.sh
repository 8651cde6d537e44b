#!/bin/sh
# TELVARO's own objects call nothing in a C++ runtime: no operator new or
# delete, no exception or RTTI support, no std:: function compiled outside
# them. The link leaves the C++ libraries out, so such a call would already
# fail to link; this names the call, on any runtime and any linkage.
#
# Usage: no_cxx_runtime_used.sh NM OBJECT...
nm=$1
shift
calls=$(for object in "$@"; do "$nm" -u "$object" || echo "nm failed on $object"; done |
    awk '{ print $NF }' | grep -E '^(_Z|__cxa_|__gxx_|_Unwind_|nm failed)' | sort -u)
if [ -n "$calls" ]; then
    echo "TELVARO's objects call into a C++ runtime:"
    printf '%s\n' "$calls"
    exit 1
fi
echo "no C++ runtime called from $# objects"
