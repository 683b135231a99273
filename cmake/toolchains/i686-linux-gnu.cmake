# Linux on 32-bit x86, with Debian's g++-i686-linux-gnu; its programs run
# under qemu-user, which loads their libraries from the cross sysroot.
#
# They start through the sysroot's own dynamic loader, told where the
# libraries are: the loader would read this machine's /etc/ld.so.cache, which
# names this machine's 32-bit libraries in /lib32 where any are installed (as
# with gcc-multilib or clang's sanitizer runtimes), and a program that mixes
# those with the sysroot's loader hangs when it starts a thread.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/${CROSS_TRIPLET}
    /usr/${CROSS_TRIPLET}/lib/ld-linux.so.2 --library-path /usr/${CROSS_TRIPLET}/lib)
