# What every cross build for Linux with Debian's cross compilers shares. The
# toolchain file of each architecture sets CMAKE_SYSTEM_PROCESSOR,
# telvaro_cross_triple (the compilers' prefix, and the folder in /usr that
# holds the target's headers and libraries) and telvaro_qemu_cpu (the name
# QEMU gives the architecture), then includes this.
#
# What it builds runs under QEMU's user-mode emulator, so the tests run on any
# Linux machine. The emulator is named outright: containers have no
# binfmt_misc registration that would start it by itself.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${telvaro_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${telvaro_cross_triple}-g++)
set(CMAKE_ASM_COMPILER ${telvaro_cross_triple}-gcc)

include("${CMAKE_CURRENT_LIST_DIR}/cross-sysroot.cmake")

# qemu-user names the emulator qemu-ARCH on Debian 12 and 13; a machine that
# has only Debian 12's qemu-user-static has it as qemu-ARCH-static.
find_program(TELVARO_QEMU NAMES qemu-${telvaro_qemu_cpu} qemu-${telvaro_qemu_cpu}-static)
# -L tells the emulator where the target's C library and its loader live, for
# the tests, which are dynamically linked.
if(TELVARO_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${TELVARO_QEMU}" -L /usr/${telvaro_cross_triple})
endif()
