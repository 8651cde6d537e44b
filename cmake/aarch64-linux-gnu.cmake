# Cross-builds for 64-bit Arm Linux with Debian's aarch64-linux-gnu compilers,
# and runs what it builds under QEMU.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(telvaro_cross_triple aarch64-linux-gnu)
set(telvaro_qemu_cpu aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
