# TELVARO on Windows without a C runtime: its own entry point, the command
# line split by the core, and KERNEL32's calls for the rest. The program
# imports five functions from KERNEL32.dll and nothing else, and carries a
# version resource.
target_sources(TELVARO PRIVATE "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
target_compile_options(TELVARO PRIVATE
    # Optimised for size where optimised at all: a run's time is the process
    # start, not the few hundred instructions of the conversion.
    $<$<NOT:$<CONFIG:Debug>>:-Os>
    # Nothing sets up the stack guard's canary: that is the C runtime's work.
    -fno-stack-protector
    # No unwinder ever reads unwind tables: there are no exceptions, and a
    # fault ends the process whether or not Windows can walk its stack.
    -fno-asynchronous-unwind-tables
    -fno-unwind-tables)
target_link_options(TELVARO PRIVATE
    # No C runtime, no start files, no libgcc: the process starts in main.cpp.
    -nostdlib
    -Wl,--entry,telvaro_start
    -Wl,--subsystem,console
    # Loaded at a random address, anywhere in the 64-bit space, with its data
    # never executable: what Windows asks of a program today.
    -Wl,--dynamicbase
    -Wl,--high-entropy-va
    -Wl,--nxcompat
    # No link time in the PE header, so the same sources give the same bytes.
    -Wl,--no-insert-timestamp)
target_link_libraries(TELVARO PRIVATE kernel32)

# The version resource: version.rc.in filled in from the project's name,
# version and description and LICENSE's copyright line, and compiled by the
# resource compiler into the program.
enable_language(RC)
# The name the program has on disk and that people type.
set(telvaro_program_name TELVARO)
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" telvaro_copyright REGEX "^Copyright " LIMIT_COUNT 1)
# Who holds the copyright is what follows "Copyright (c) <years>".
string(REGEX REPLACE "^Copyright \\(c\\) [-0-9, ]+" "" telvaro_copyright_holder "${telvaro_copyright}")
# A new copyright line reaches the resource at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
configure_file("${CMAKE_CURRENT_LIST_DIR}/version.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/version.rc" @ONLY)
target_sources(TELVARO PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/version.rc")
