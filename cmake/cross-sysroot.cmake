# What every cross build with Debian's cross compilers shares: headers and
# libraries come from the target's folder, /usr/TRIPLE, only; programs that
# run during the build come from the build machine. A toolchain file sets
# telvaro_cross_triple, the compilers' prefix, then includes this.
set(CMAKE_FIND_ROOT_PATH /usr/${telvaro_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
