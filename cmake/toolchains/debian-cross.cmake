# What the toolchain files share: Debian's cross compilers for the target
# triplet CROSS_TRIPLET, whose libraries and headers are under
# /usr/CROSS_TRIPLET. Libraries and headers are looked for there alone; CMake
# packages there first, then on the host, where an architecture-independent
# package such as LinePrinter serves every target. The toolchain file names
# the emulator that runs the target's programs here.
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc${CROSS_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++${CROSS_COMPILER_SUFFIX})
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
