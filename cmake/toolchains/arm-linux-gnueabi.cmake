# Linux on 32-bit Arm with software floating point (Debian's armel), with
# Debian's g++-arm-linux-gnueabi; its programs run under qemu-user, which
# loads their libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(CROSS_TRIPLET arm-linux-gnueabi)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/${CROSS_TRIPLET})
