# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# WebAssembly for Node.js, with Debian's emscripten (Debian 13 or later, as
# BUILDING.md's "Other systems" says), on top of Emscripten's own platform
# file, which makes node the emulator.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# That file looks for CMake packages in Emscripten's sysroot alone; an
# architecture-independent package such as LinePrinter serves every target.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Exceptions that are caught, as the standard streams may throw: Emscripten
# leaves them out by default. Threads are the tests' own (tests/CMakeLists.txt),
# so that a program that starts none is built as a plain one and starts no
# worker.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# NODERAWFS: the program's files and standard streams are the system's own,
# written as they are, their errors seen, rather than Emscripten's emulated
# terminal's (which drops zero bytes and never fails). SINGLE_FILE: the
# WebAssembly is inside the .js, so that an install of the program is whole.
# EXIT_RUNTIME: the program's status is what main returns or exit is given.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1")
