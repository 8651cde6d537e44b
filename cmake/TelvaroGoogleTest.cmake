# GoogleTest, which the tests are built on. A plain build without it says so
# and goes on without the tests, so that building TELVARO needs nothing but
# CMake and a compiler. Where TELVARO_REQUIRE_TESTS is on, as in every preset
# that builds tests, a missing GoogleTest is an error instead: a build that is
# there to test must never pass by testing nothing.
if(CMAKE_CROSSCOMPILING)
    # The installed GoogleTest libraries are built for this machine, not for
    # the target: a cross build compiles GoogleTest from the sources that
    # Debian's googletest package installs.
    set(telvaro_googletest_package googletest)
    set(TELVARO_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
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

if(NOT TARGET GTest::gtest_main)
    if(TELVARO_REQUIRE_TESTS)
        message(FATAL_ERROR "GoogleTest not found, and this build requires the tests: "
            "install Debian's ${telvaro_googletest_package}")
    endif()
    message(STATUS "GoogleTest not found: building without the tests (Debian's ${telvaro_googletest_package} has it)")
    # For this run only, not in the cache: once GoogleTest is installed, the
    # next configure run finds it and builds the tests.
    set(TELVARO_BUILD_TESTS OFF)
endif()
