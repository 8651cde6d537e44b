# Cross-builds for 64-bit Arm Linux with Debian's aarch64-linux-gnu compilers,
# and runs what it builds under QEMU's user-mode emulator, so the arm64 tests
# run on any Linux machine. The emulator is named outright: containers have no
# binfmt_misc registration that would start it by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(telvaro_cross_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${telvaro_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${telvaro_cross_triple}-g++)
set(CMAKE_ASM_COMPILER ${telvaro_cross_triple}-gcc)

# Headers and libraries come from the arm64 sysroot only; programs that run
# during the build come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${telvaro_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L tells the emulator where the arm64 C library and its loader live, for
# the tests, which are dynamically linked; TELVARO itself needs none.
find_program(QEMU_AARCH64_EXECUTABLE NAMES qemu-aarch64-static qemu-aarch64)
if(QEMU_AARCH64_EXECUTABLE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${QEMU_AARCH64_EXECUTABLE}" -L /usr/${telvaro_cross_triple})
endif()
