# Linux on 64-bit RISC-V, with Debian's g++-riscv64-linux-gnu; its programs
# run under qemu-user, which loads their libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CROSS_TRIPLET riscv64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/${CROSS_TRIPLET})
