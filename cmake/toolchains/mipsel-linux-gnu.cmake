# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 32-bit MIPS, little-endian (Debian's mipsel), with Debian's
# g++-mipsel-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CROSS_TRIPLET mipsel-linux-gnu)
set(CROSS_QEMU qemu-mipsel)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
