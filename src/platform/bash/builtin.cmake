# TELVARO as a bash loadable builtin: a shared object that bash loads with
# enable -f, built against the bash that bash.pc describes (Debian's
# bash-builtins ships it): its headers and flags, the folder bash loads
# builtins from, and its version, which the packages' dependency on bash is
# derived from. In the build tree it is TELVARO.bash, not TELVARO: bash
# searches the current directory for a builtin's file last, where the program
# would be found first.
find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(TELVARO_BASH IMPORTED_TARGET GLOBAL bash)
endif()
if(NOT TELVARO_BASH_FOUND)
    message(${telvaro_missing_bash_level} "bash.pc, which describes bash's headers for loadable builtins, not found: "
        "the builtin is not built (Debian's bash-builtins and pkgconf have it)")
    return()
endif()
# Where the builtin is installed: bash's folder for loadables, relative to
# bash's own prefix, so that the install prefix decides where it lands.
pkg_get_variable(telvaro_bash_prefix bash prefix)
pkg_get_variable(telvaro_bash_loadables_dir bash loadablesdir)
file(RELATIVE_PATH telvaro_bash_install_dir "${telvaro_bash_prefix}" "${telvaro_bash_loadables_dir}")
message(STATUS "The bash builtin is built for bash ${TELVARO_BASH_VERSION}, for ${telvaro_bash_install_dir}")

add_library(TELVARO_bash MODULE "${CMAKE_CURRENT_LIST_DIR}/builtin.cpp")
target_link_libraries(TELVARO_bash PRIVATE telvaro_core telvaro_warnings PkgConfig::TELVARO_BASH)
# Like the program, it needs no C++ runtime. Only the symbols bash looks up
# are visible to it.
target_compile_options(TELVARO_bash PRIVATE -fno-exceptions -fno-rtti)
# bash is built for large files, as its configure asks, so the builtin calls
# the same functions in its process: on a 32-bit system open is otherwise the
# older call, which Debian's checks flag in a plugin of a large-file program.
target_compile_definitions(TELVARO_bash PRIVATE _FILE_OFFSET_BITS=64)
set_target_properties(TELVARO_bash PROPERTIES
    LINKER_LANGUAGE C
    PREFIX ""
    SUFFIX ""
    OUTPUT_NAME TELVARO.bash
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}"
    telvaro_install_dir "${telvaro_bash_install_dir}")
# Bound and made read-only at load, as Debian's own loadables are, whatever
# flags the build is given.
target_link_options(TELVARO_bash PRIVATE -Wl,-z,now -Wl,-z,relro -Wl,-z,noexecstack)
if(TELVARO_STRIP)
    target_link_options(TELVARO_bash PRIVATE -s)
endif()
