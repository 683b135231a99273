# Windows on x86-64, with Debian's g++-mingw-w64-x86-64-posix; its programs
# run under wine. Wine keeps its state in WINE_PREFIX, in the build tree, which
# the build makes; it starts no menu builder (which would write into the home
# directory), installs neither Mono nor Gecko, and prints none of its own
# debugging messages, so that the programs' standard error is their own. No
# WINEPATH lends the programs DLLs from elsewhere: they must stand alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CROSS_TRIPLET x86_64-w64-mingw32)
set(CROSS_COMPILER_SUFFIX -posix)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
set(CMAKE_CROSSCOMPILING_EMULATOR env -u WINEPATH "WINEPREFIX=${WINE_PREFIX}" WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d" wine)
