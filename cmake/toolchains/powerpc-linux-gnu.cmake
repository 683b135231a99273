# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 32-bit PowerPC, big-endian (Debian's powerpc port), with Debian's
# g++-powerpc-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc)
set(CROSS_TRIPLET powerpc-linux-gnu)
set(CROSS_QEMU qemu-ppc)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
