# Linux on IBM Z (s390x, big-endian), with Debian's g++-s390x-linux-gnu; its
# programs run under qemu-user, which loads their libraries from the cross
# sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CROSS_TRIPLET s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/${CROSS_TRIPLET})
