# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# What the toolchain files share: Debian's cross compilers for the target
# triplet CROSS_TRIPLET, whose libraries and headers are under
# /usr/CROSS_TRIPLET. Libraries and headers are looked for there alone; CMake
# packages there first, then on the host, where an architecture-independent
# package such as LinePrinter serves every target.
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc${CROSS_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++${CROSS_COMPILER_SUFFIX})
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A Linux target's programs run here under the qemu-user emulator
# CROSS_QEMU, with the loader and the libraries of the cross sysroot that they
# were linked against, and none of this machine's: qemu-user's -L takes the
# loader from the sysroot, and LD_LIBRARY_PATH makes the loader take the
# libraries from there before its default directories, where this machine may
# have the target's own multiarch libraries (libc6:arm64, say) or 32-bit ones
# in /lib32. A program that mixes the sysroot's loader with another C library
# hangs when it starts a thread.
if(CROSS_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_QEMU} -L /usr/${CROSS_TRIPLET}
        -E LD_LIBRARY_PATH=/usr/${CROSS_TRIPLET}/lib)
endif()
