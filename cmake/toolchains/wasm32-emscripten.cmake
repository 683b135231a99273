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

# Threads, as a C++ program may start them, and exceptions that are caught,
# as the standard streams may throw: Emscripten leaves both out by default.
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_C_FLAGS_INIT "-pthread")
# NODERAWFS: the program's files and standard streams are the system's own,
# written as they are, their errors seen, rather than Emscripten's emulated
# terminal's (which drops zero bytes and never fails). SINGLE_FILE: the
# WebAssembly is inside the .js, so that an install of the program is whole.
# EXIT_RUNTIME: the program's status is what main returns or exit is given.
# A pool of workers for the threads, made at start: a thread started without
# one waits for the main thread to yield, which a blocked one never does. The
# tests start four at once at most; one more fails to start (STRICT=2), where
# it would wait for ever.
# No assertions, which a debug build has by default: with them, a thread's
# message that comes in after the exit makes Emscripten 3.1.69 report it to
# the standard error that the exit has closed, and Node.js then exits with 1.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions -sNODERAWFS=1 -sSINGLE_FILE=1 \
-sEXIT_RUNTIME=1 -sPTHREAD_POOL_SIZE=4 -sPTHREAD_POOL_SIZE_STRICT=2 -sASSERTIONS=0")
