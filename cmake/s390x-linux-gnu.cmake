# Cross-builds for IBM Z Linux, which is big-endian, with Debian's
# s390x-linux-gnu compilers, and runs what it builds under QEMU.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(telvaro_cross_triple s390x-linux-gnu)
set(telvaro_qemu_cpu s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake")
