# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 64-bit Alpha (Debian's alpha port), with Debian's
# g++-alpha-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(CROSS_TRIPLET alpha-linux-gnu)
set(CROSS_QEMU qemu-alpha)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
