# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Linux on 32-bit PA-RISC, big-endian (Debian's hppa port), with Debian's
# g++-hppa-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(CROSS_TRIPLET hppa-linux-gnu)
set(CROSS_QEMU qemu-hppa)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
