# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 64-bit MIPS, little-endian (Debian's mips64el), with Debian's
# g++-mips64el-linux-gnuabi64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CROSS_TRIPLET mips64el-linux-gnuabi64)
set(CROSS_QEMU qemu-mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
