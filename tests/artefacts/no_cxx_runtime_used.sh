#!/bin/sh
# TELVARO's own objects call nothing in a C++ runtime: no operator new or
# delete, no exception or RTTI support, no std:: function compiled outside
# them. The link leaves the C++ libraries out, so such a call would already
# fail to link; this names the call, on any runtime and any linkage.
#
# Usage: no_cxx_runtime_used.sh NM OBJECT...
# (any OBJECT may be a CMake list of them, as CTest passes $<TARGET_OBJECTS>)
. "$(dirname "$0")/../support/check.sh"
nm=$1
need_tools "$nm" awk grep sort
shift
# The arguments split at semicolons alone, never expanded as patterns.
set -f
IFS=';'
# shellcheck disable=SC2048,SC2086 # Split on purpose, at IFS.
set -- $*
unset IFS
need_inputs "$@"
for object in "$@"; do
    "$nm" -u "$object" >/dev/null || { echo "nm failed on $object"; exit 1; }
done
calls=$(for object in "$@"; do "$nm" -u "$object"; done |
    awk '{ print $NF }' | grep -E '^(_Z|__cxa_|__gxx_|_Unwind_)' | sort -u)
if [ -n "$calls" ]; then
    echo "TELVARO's objects call into a C++ runtime:"
    printf '%s\n' "$calls"
    exit 1
fi
echo "no C++ runtime called from $# objects"
