# Linux on 64-bit MIPS, little-endian (Debian's mips64el), with Debian's
# g++-mips64el-linux-gnuabi64; its programs run under qemu-user, which loads
# their libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CROSS_TRIPLET mips64el-linux-gnuabi64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips64el -L /usr/${CROSS_TRIPLET})
