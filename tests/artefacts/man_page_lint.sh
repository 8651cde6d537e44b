#!/bin/sh
# The man page renders without a single warning from groff, nor from mandoc's
# linter, which reports what groff lets pass (a date it cannot read, an empty
# paragraph, a section broken by another).
#
# Usage: man_page_lint.sh GROFF MANDOC PAGE
. "$(dirname "$0")/../support/check.sh"
groff=$1
mandoc=$2
page=$3
need_tools "$groff" "$mandoc"
need_inputs "$page"
status=0
warnings=$("$groff" -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    printf 'groff:\n%s\n' "$warnings"
    status=1
fi
if ! "$mandoc" -T lint -W warning "$page"; then
    status=1
fi
[ $status -eq 0 ] && echo "$page: no warning from groff or mandoc"
exit $status
