# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, and runs
# what it builds under Wine, so the Windows tests run on a Linux machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX threading variant is named outright: the unsuffixed names are
# alternatives that may point at either variant.
set(telvaro_cross_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${telvaro_cross_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${telvaro_cross_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${telvaro_cross_triple}-windres)

include("${CMAKE_CURRENT_LIST_DIR}/cross-sysroot.cmake")

# Wine runs the test executables, headless and quiet (see the script). It
# keeps its Windows installation (the prefix) in the build tree, so a build
# never touches the user's own ~/.wine and a fresh build starts from a fresh
# prefix.
find_program(WINE_EXECUTABLE wine)
if(WINE_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_CURRENT_LIST_DIR}/../scripts/run-under-wine" "${CMAKE_BINARY_DIR}/wineprefix")
endif()
