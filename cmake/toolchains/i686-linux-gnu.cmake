# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 32-bit x86, with Debian's g++-i686-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
set(CROSS_QEMU qemu-i386)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
