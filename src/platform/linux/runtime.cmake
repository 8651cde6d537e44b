# TELVARO on Linux without a C library: its own entry point in a few lines of
# assembly for each architecture that has one, and system calls made
# directly. The result is a static position-independent executable that links
# nothing at all and that the kernel loads at a random address in each run.

# The architectures with an entry of their own, each a folder holding its
# start.S; any other builds on the C library (TELVARO_RUNTIME=posix).
# debian/rules looks for the same files.
file(GLOB telvaro_linux_entries RELATIVE "${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_CURRENT_LIST_DIR}/*/start.S")
list(TRANSFORM telvaro_linux_entries REPLACE "/start\\.S$" "" OUTPUT_VARIABLE telvaro_linux_architectures)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" telvaro_processor)
if(telvaro_processor STREQUAL "amd64")
    set(telvaro_processor x86_64)
elseif(telvaro_processor STREQUAL "arm64")
    set(telvaro_processor aarch64)
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT telvaro_processor IN_LIST telvaro_linux_architectures)
    message(FATAL_ERROR "TELVARO_RUNTIME=linux needs Linux on ${telvaro_linux_architectures}, "
        "not ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}: use TELVARO_RUNTIME=posix")
endif()
if(TELVARO_SANITIZE OR TELVARO_FUZZ)
    message(FATAL_ERROR "TELVARO_RUNTIME=linux has no runtime for the sanitizers: use TELVARO_RUNTIME=posix")
endif()

enable_language(ASM)
target_sources(TELVARO PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/main.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/memory.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/${telvaro_processor}/start.S")
set_target_properties(TELVARO PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/no_relocations.ld")
# The hardening flags that distributions hand every build (Debian's
# dpkg-buildflags, assembler included) reach this program as any other, and
# the options below come after them. Only the stack protector cannot apply
# and is turned off; _FORTIFY_SOURCE stays but changes nothing, since the
# program calls no C library function it could check. Which protections the
# program has, and how CI checks each by reading the ELF file itself, since
# hardening-check cannot read a static PIE: docs/building.md, "Hardening".
target_compile_options(TELVARO PRIVATE
    # Nothing sets up the stack guard's canary, which lives in thread-local
    # storage that this program never has.
    -fno-stack-protector
    # No unwinder ever reads unwind tables: there are no exceptions.
    -fno-asynchronous-unwind-tables
    -fno-unwind-tables
    # Each function in its own section, so the link keeps only those called.
    -ffunction-sections
    -fdata-sections)
target_link_options(TELVARO PRIVATE
    # No C library, no start files, no libgcc: _start is in start.S.
    -nostdlib
    # Position-independent, with no program interpreter: the kernel itself
    # loads it at a random address. Nothing applies relocations, so the link
    # fails if it would need any.
    -static-pie
    "${CMAKE_CURRENT_LIST_DIR}/no_relocations.ld"
    # With no relocations there is nothing for RELRO to make read-only after
    # start, and its page-aligned segment would only make the file larger.
    # It comes after the build flags' -z relro, so it wins.
    -Wl,-z,norelro
    -Wl,--gc-sections
    # Code and data share one page-aligned segment instead of three, which
    # keeps the file and the pages touched at start small.
    -Wl,-z,noseparate-code
    -Wl,-z,noexecstack)
if(telvaro_processor STREQUAL "x86_64")
    # Marked compatible with indirect-branch tracking and shadow stacks: the
    # compiled code and start.S (through GCC's <cet.h>) carry the note, and
    # the link fails if any object lacks it, which would drop the marking.
    target_compile_options(TELVARO PRIVATE -fcf-protection)
    target_link_options(TELVARO PRIVATE -Wl,-z,cet-report=error)
endif()
