#!/usr/bin/env bash
# The builtin loads into the bash of any glibc Linux that the program runs
# on: it needs the C library alone and no symbol version newer than Debian
# 12's glibc 2.36. A newer compiler or C library can quietly turn a call into
# a newer symbol (as glibc 2.38 made strtol __isoc23_strtol).
#
# Usage: builtin_needs_old_glibc.sh READELF BUILTIN
set -euo pipefail
. "$(dirname "$0")/../support/check.sh"
readelf=$1
builtin=$2
need_tools "$readelf" awk grep sed sort tail
need_inputs "$builtin"
oldest_glibc=2.36
status=0

needed=$("$readelf" -dW "$builtin" | awk '/\(NEEDED\)/ { print $NF }')
if [[ $needed != "[libc.so.6]" ]]; then
    echo "needs $needed, not libc.so.6 alone"
    status=1
fi

versions=$("$readelf" -VW "$builtin" | grep -o 'GLIBC_[0-9.]*' | sort -u -V)
[[ -n $versions ]] || { echo "no glibc symbol version found in $builtin"; exit 1; }
newest=$(printf '%s\n' "$versions" | sed 's/^GLIBC_//' | sort -V | tail -n 1)
if [[ $(printf '%s\n' "$newest" "$oldest_glibc" | sort -V | tail -n 1) != "$oldest_glibc" ]]; then
    echo "needs GLIBC_$newest, newer than Debian 12's $oldest_glibc:"
    "$readelf" -sW --dyn-syms "$builtin" | grep "GLIBC_$newest"
    status=1
fi

[[ $status -eq 0 ]] && echo "$builtin: needs libc.so.6 alone, GLIBC_$newest at the newest"
exit $status
