#!/bin/sh
# TELVARO on the Linux kernel alone links nothing: no interpreter, no dynamic
# section, no thread-local storage, no start files or C library sections, no
# undefined symbol, and only a few KiB loaded. A binary with any C library in
# it, static or dynamic, fails at least one of these.
#
# Usage: links_nothing.sh READELF BINARY
readelf=$1
binary=$2
# What the entry, the core and the memory functions take when loaded.
largest_load=16384

headers=$("$readelf" -lW "$binary") || { echo "readelf failed on $binary"; exit 1; }
sections=$("$readelf" -SW "$binary") || exit 1
status=0

# Program headers: what the kernel loads, nothing for a dynamic loader.
segments=$(printf '%s\n' "$headers" |
    awk '/^Program Headers:/ { listed = 1; next } /^$/ { listed = 0 } listed && $1 != "Type" && $1 ~ /^[A-Z_]+$/ { print $1 }' |
    sort -u)
for segment in $segments; do
    case $segment in
        # GNU_RELRO only marks pages as read-only after relocation; a static
        # program has no relocations left, so nothing acts on it.
        LOAD | NOTE | GNU_STACK | GNU_PROPERTY | GNU_RELRO) ;;
        *) echo "program header $segment: brought by a library or a loader"; status=1 ;;
    esac
done

# Sections: code, constants, notes and symbols; none of what a C library's
# start files, dynamic linking or thread-local storage bring.
names=$(printf '%s\n' "$sections" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p' | grep -v '^NULL$')
for name in $names; do
    case $name in
        .text | .rodata | .data | .data.rel.ro | .bss | .note.gnu.build-id | .note.gnu.property | .comment | .shstrtab | .symtab | \
            .strtab | .debug_*) ;;
        *) echo "section $name: brought by a library or a loader"; status=1 ;;
    esac
done

if ! "$readelf" -dW "$binary" | grep -q 'no dynamic section'; then
    echo "$binary has a dynamic section"
    status=1
fi

undefined=$("$readelf" -sW "$binary" | awk '$7 == "UND" && $8 != "" { print $8 }')
if [ -n "$undefined" ]; then
    echo "undefined symbols: $undefined"
    status=1
fi

# The bytes loaded, whatever debugging information the file also holds.
loaded=0
for size in $(printf '%s\n' "$headers" | awk '$1 == "LOAD" { print $6 }'); do
    loaded=$((loaded + size))
done
if [ "$loaded" -gt "$largest_load" ]; then
    echo "loads $loaded bytes, more than $largest_load"
    status=1
fi

[ $status -eq 0 ] && echo "$binary: segments $(echo $segments), $loaded bytes loaded, no library"
exit $status
