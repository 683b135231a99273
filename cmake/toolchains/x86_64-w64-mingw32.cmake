# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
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

# For MinGW, CMake's Makefile generator gives the compiler its include
# directories in a response file, in which it escapes a $ for make and a shell
# that never read it: a directory whose path holds one is lost. Each project
# has them on the command line instead, where they fit on this machine. The
# platform's files set this after the toolchain file is read, so it is set
# once each project() is done.
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/mingw-includes-on-command-line.cmake")
