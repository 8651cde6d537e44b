# Finds GoogleTest, which the tests are built on, and defines GTest::gtest_main
# when it is there. telvaro_googletest_package names the Debian package that
# brings it, for the message of a build that finds none.
if(CMAKE_CROSSCOMPILING)
    # The installed GoogleTest libraries are built for this machine, not for
    # the target: a cross build compiles GoogleTest from its sources.
    set(telvaro_googletest_package googletest)
    if(EXISTS "${TELVARO_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        add_subdirectory("${TELVARO_GOOGLETEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
        # Warnings are errors for the project's own code only: a newer
        # compiler's false positive in GoogleTest (GCC 12 for arm64 has one)
        # must not stop the build.
        set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    endif()
else()
    set(telvaro_googletest_package libgtest-dev)
    find_package(GTest QUIET)
endif()
