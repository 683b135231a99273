# Linux on 32-bit x86, with Debian's g++-i686-linux-gnu; its programs run
# under qemu-user, which loads their libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/${CROSS_TRIPLET})
