# TELVARO on Windows: wmain over the C runtime, with a version resource.
target_sources(TELVARO PRIVATE "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
target_link_options(TELVARO PRIVATE
    # wmain: the arguments in UTF-16, as the command line holds them.
    -municode
    # No link time in the PE header, so the same sources give the same bytes.
    -Wl,--no-insert-timestamp)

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
