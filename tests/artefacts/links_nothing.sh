#!/bin/sh
# TELVARO on the Linux kernel alone links nothing and is hardened in the ways
# hardening-check cannot see in a static PIE, so this reads the ELF file
# itself: a position-independent executable (type DYN) with no interpreter,
# no needed library and no relocation at all, whose stack is not executable
# and which, on x86-64, is marked for indirect-branch tracking and shadow
# stacks; no thread-local storage, no start files or C library sections, no
# undefined symbol, and only a few KiB loaded. A binary with any C library in
# it, static or dynamic, fails at least one of these, and so does one that the
# kernel would load at a fixed address.
#
# Usage: links_nothing.sh READELF BINARY [LARGEST_FILE_SIZE]
. "$(dirname "$0")/../support/check.sh"
readelf=$1
binary=$2
largest_file=${3-}
need_tools "$readelf" awk grep sed sort wc
need_inputs "$binary"
# What the entry, the core and the memory functions take when loaded.
largest_load=16384

header=$("$readelf" -hW "$binary") || { echo "readelf failed on $binary"; exit 1; }
headers=$("$readelf" -lW "$binary") || exit 1
sections=$("$readelf" -SW "$binary") || exit 1
status=0

# A position-independent executable, which the kernel loads at a random
# address; a fixed-address one is type EXEC.
if ! printf '%s\n' "$header" | grep -q '^ *Type: *DYN '; then
    echo "not position-independent:$(printf '%s\n' "$header" | sed -n 's/^ *Type://p')"
    status=1
fi

# Program headers: what the kernel loads, nothing for a dynamic loader. The
# dynamic section only marks the file as position-independent: it names no
# library (below), and with no relocations there is nothing for a
# GNU_RELRO segment to protect.
segments=$(printf '%s\n' "$headers" |
    awk '/^Program Headers:/ { listed = 1; next } /^$/ { listed = 0 } listed && $1 != "Type" && $1 ~ /^[A-Z_]+$/ { print $1 }' |
    sort -u)
for segment in $segments; do
    case $segment in
        LOAD | NOTE | DYNAMIC | GNU_STACK | GNU_PROPERTY) ;;
        *) echo "program header $segment: brought by a library or a loader"; status=1 ;;
    esac
done
stack_flags=$(printf '%s\n' "$headers" | awk '$1 == "GNU_STACK" { print $7 }')
if [ "$stack_flags" != RW ]; then
    echo "the stack is '${stack_flags:-as the kernel chooses}', not RW: it must never be executable"
    status=1
fi

# Sections: code, constants, notes, the position-independent executable's
# dynamic section, tables for no symbol at all (clang's links add the older
# .hash beside .gnu.hash), the linker's reserved GOT entries (on arm64),
# symbols and links to detached ones (a Debian package names its debugging
# symbols' file, and the file that debugging information shared with the
# bash builtin went to); none of what a C library's start files, dynamic
# linking or thread-local storage bring.
names=$(printf '%s\n' "$sections" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p' | grep -v '^NULL$')
if ! printf '%s\n' "$names" | grep -qx '\.text'; then
    echo "no .text among the sections read: the section list was not checked"
    status=1
fi
for name in $names; do
    case $name in
        .text | .rodata | .data | .bss | .note.gnu.build-id | .note.gnu.property | .comment | .shstrtab | .symtab | \
            .strtab | .debug_* | .gnu_debuglink | .gnu_debugaltlink | .dynamic | .dynsym | .dynstr | .gnu.hash | \
            .hash | .got | .got.plt | .eh_frame) ;;
        *) echo "section $name: brought by a library or a loader"; status=1 ;;
    esac
done

needed=$("$readelf" -dW "$binary" | grep -E '\((NEEDED|TEXTREL)\)')
if [ -n "$needed" ]; then
    echo "the dynamic section asks for a loader: $needed"
    status=1
fi

# Nothing would apply a relocation: the program has no loader and no code
# for it.
relocations=$("$readelf" -rW "$binary")
if ! printf '%s\n' "$relocations" | grep -q 'There are no relocations in this file'; then
    printf 'relocations, which nothing applies:\n%s\n' "$relocations"
    status=1
fi

undefined=$("$readelf" -sW "$binary" | awk '$7 == "UND" && $8 != "" { print $8 }')
if [ -n "$undefined" ]; then
    echo "undefined symbols: $undefined"
    status=1
fi

# Every object of an x86-64 build carries the note; one that lacks it drops
# the marking from the whole program.
if printf '%s\n' "$header" | grep -q '^ *Machine: *Advanced Micro Devices X86-64'; then
    if ! "$readelf" -nW "$binary" | grep -q 'x86 feature: IBT, SHSTK'; then
        echo "not marked for indirect-branch tracking and shadow stacks (IBT, SHSTK)"
        status=1
    fi
fi

# The bytes loaded, whatever debugging information the file also holds.
loaded=0
for size in $(printf '%s\n' "$headers" | awk '$1 == "LOAD" { print $6 }'); do
    loaded=$((loaded + size))
done
if [ "$loaded" -eq 0 ]; then
    echo "no LOAD segment read: the program headers were not checked"
    status=1
elif [ "$loaded" -gt "$largest_load" ]; then
    echo "loads $loaded bytes, more than $largest_load"
    status=1
fi
size=$(wc -c <"$binary")
if [ -n "$largest_file" ] && [ "$size" -gt "$largest_file" ]; then
    echo "$size bytes, more than $largest_file"
    status=1
fi

[ $status -eq 0 ] && echo "$binary: static PIE, $size bytes, segments $(echo $segments), $loaded bytes loaded, no relocation, no library"
exit $status
