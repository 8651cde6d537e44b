# Cross-builds for 32-bit Arm Linux (Debian's armhf) with Debian's
# arm-linux-gnueabihf compilers, and runs what it builds under QEMU.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(telvaro_cross_triple arm-linux-gnueabihf)
set(telvaro_qemu_cpu arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
