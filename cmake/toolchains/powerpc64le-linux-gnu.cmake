# Linux on 64-bit POWER, little-endian, with Debian's
# g++-powerpc64le-linux-gnu; its programs run under qemu-user, which loads
# their libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CROSS_TRIPLET powerpc64le-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/${CROSS_TRIPLET})
