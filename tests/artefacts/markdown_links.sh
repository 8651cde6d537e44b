#!/bin/sh
# Every relative link in the given Markdown files leads somewhere: to a file
# or folder of the source tree, and, with a #fragment, to a heading of the
# page it names.
#
# Usage: markdown_links.sh FILE.md...
. "$(dirname "$0")/../support/check.sh"
need_tools awk grep sed tr
need_inputs "$@"
status=0
for page in "$@"; do
    directory=$(dirname "$page")
    # Inline links, [text](target), outside fenced code blocks.
    targets=$(awk '/^```/ { fenced = !fenced; next } !fenced' "$page" |
        grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/')
    for target in $targets; do
        case $target in
            *://* | mailto:*) continue ;;
        esac
        path=${target%%#*}
        fragment=${target#"$path"}
        fragment=${fragment#\#}
        file=$page
        if [ -n "$path" ]; then
            file=$directory/$path
        fi
        if [ ! -e "$file" ]; then
            echo "$page: $target: no such file"
            status=1
            continue
        fi
        if [ -n "$fragment" ]; then
            # GitHub's anchors: the heading in lowercase, punctuation dropped,
            # spaces as hyphens.
            anchors=$(sed -n 's/^#\{1,6\} //p' "$file" | tr '[:upper:]' '[:lower:]' |
                sed 's/[^a-z0-9 _-]//g; s/ /-/g')
            if ! printf '%s\n' "$anchors" | grep -qxF "$fragment"; then
                echo "$page: $target: no heading for #$fragment"
                status=1
            fi
        fi
    done
done
[ $status -eq 0 ] && echo "every relative link in $# pages resolves"
exit $status
