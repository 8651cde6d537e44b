#!/bin/sh
# Every download that the given documents name carries the version of this
# build, so the README and docs/ move with the version in CMakeLists.txt
# instead of being found stale at release time.
#
# Usage: documented_version.sh VERSION FILE...
. "$(dirname "$0")/../support/check.sh"
need_tools grep sed
version=$1
shift
need_inputs "$@"
status=0
# telvaro-1.0.0-linux-x86_64.tar.gz, telvaro_1.0.0-1_amd64.deb, ...
named=$(grep -noiE 'telvaro[-_][0-9]+(\.[0-9]+)+' "$@") || true
stale=$(printf '%s\n' "$named" | grep -viE "[-_]$(printf '%s' "$version" | sed 's/\./\\./g')\$") || true
if [ -n "$stale" ]; then
    printf 'names a version other than %s:\n%s\n' "$version" "$stale"
    status=1
fi
if [ -z "$named" ]; then
    echo "no download named in $*: nothing was checked"
    status=1
fi
[ $status -eq 0 ] && echo "every download named in $# documents is version $version"
exit $status
