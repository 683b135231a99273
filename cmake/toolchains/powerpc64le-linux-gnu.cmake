# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 64-bit POWER, little-endian, with Debian's
# g++-powerpc64le-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CROSS_TRIPLET powerpc64le-linux-gnu)
set(CROSS_QEMU qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
