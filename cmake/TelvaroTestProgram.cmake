# Test programs and the tests that run them. A cross build runs them through
# the emulator its toolchain file names: Wine for Windows, QEMU for another
# architecture.

# A program built for the target to run as a test, with the core.
function(telvaro_add_test_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE telvaro_core telvaro_warnings)
    # The tests' shared code, as support/NAME.
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    if(MINGW)
        # Static, like TELVARO.exe, so Wine or Windows needs no MinGW DLLs beside it.
        target_link_options(${name} PRIVATE -static)
    endif()
endfunction()

# A test that runs COMMAND, a test program and its arguments.
#
# Usage: telvaro_add_test_run(NAME COMMAND...)
function(telvaro_add_test_run name)
    add_test(NAME ${name} COMMAND ${ARGN})
    if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()

# Under Wine, one test starts Wine for all the others (see tests/programs/start_wine.sh).
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME start_wine
        COMMAND sh "${PROJECT_SOURCE_DIR}/tests/programs/start_wine.sh"
            "${PROJECT_BINARY_DIR}/start_wine.log" ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(start_wine PROPERTIES FIXTURES_SETUP wine)
endif()
