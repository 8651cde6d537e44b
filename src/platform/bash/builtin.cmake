# TELVARO as a bash loadable builtin: a shared object that bash loads with
# enable -f, built against the headers of Debian's bash-builtins package.
# In the build tree it is TELVARO.bash, not TELVARO: bash searches the
# current directory for a builtin's file last, where the program would be
# found first.
find_path(TELVARO_BASH_INCLUDE_DIR builtins.h PATH_SUFFIXES bash
    DOC "bash's headers for loadable builtins (Debian's bash-builtins)")
if(NOT TELVARO_BASH_INCLUDE_DIR)
    message(${telvaro_missing_bash_level} "bash's headers for loadable builtins not found: "
        "the builtin is not built (Debian's bash-builtins has them)")
    return()
endif()

add_library(TELVARO_bash MODULE "${CMAKE_CURRENT_LIST_DIR}/builtin.cpp")
target_link_libraries(TELVARO_bash PRIVATE telvaro_core telvaro_warnings)
target_include_directories(TELVARO_bash SYSTEM PRIVATE
    "${TELVARO_BASH_INCLUDE_DIR}" "${TELVARO_BASH_INCLUDE_DIR}/include" "${TELVARO_BASH_INCLUDE_DIR}/builtins")
# Like the program, it needs no C++ runtime. Only the symbols bash looks up
# are visible to it.
target_compile_options(TELVARO_bash PRIVATE -fno-exceptions -fno-rtti)
set_target_properties(TELVARO_bash PROPERTIES
    LINKER_LANGUAGE C
    PREFIX ""
    SUFFIX ""
    OUTPUT_NAME TELVARO.bash
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
# Bound and made read-only at load, as Debian's own loadables are, whatever
# flags the build is given.
target_link_options(TELVARO_bash PRIVATE -Wl,-z,now -Wl,-z,relro -Wl,-z,noexecstack)
if(TELVARO_STRIP)
    target_link_options(TELVARO_bash PRIVATE -s)
endif()
