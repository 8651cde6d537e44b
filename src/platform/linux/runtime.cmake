# TELVARO on Linux without a C library: its own entry point in a few lines of
# assembly for each architecture that has one, and system calls made
# directly. The result is a static executable that links nothing at all.

# The architectures with an entry of their own; any other builds on the C
# library (TELVARO_RUNTIME=posix).
set(telvaro_linux_architectures x86_64 aarch64)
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
target_compile_options(TELVARO PRIVATE
    # Nothing sets up the stack guard's canary, which lives in thread-local
    # storage that this program never has. Distributions turn the protector
    # on by default or through their build flags.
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
    -static
    -Wl,--gc-sections
    # Code and data share one page-aligned segment instead of three, which
    # keeps the file and the pages touched at start small.
    -Wl,-z,noseparate-code
    -Wl,-z,noexecstack)
