# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Links the program greeting statically, so that it runs where its C++
# runtime is not installed.
#
# Where the toolchain can, it becomes a static PIE: it keeps address-space
# layout randomisation, and it starts through the start files of a PIE, which
# find the unwind tables through PT_GNU_EH_FRAME when needed, where those of a
# plain static link (GCC 13 and newer) register every entry of them at start-up.
# Unused sections are dropped, and relative relocations are packed where the
# linker and the C library support it, so that the program relocates itself
# with little work. Elsewhere it is a plain static link, which on Windows
# (MinGW) every program of ours is anyway.

include(CheckPIESupported)
include(CheckLinkerFlag)

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    check_linker_flag(CXX -static-pie GREETING_HAVE_STATIC_PIE)
endif()
if(NOT GREETING_HAVE_STATIC_PIE)
    # Where every program links its runtime in already (MinGW), that is all.
    if(NOT "-static" IN_LIST GREETING_RUNTIME_LINK_OPTIONS)
        target_link_options(greeting PRIVATE -static)
    endif()
    return()
endif()

# Compiled as for a PIE, but not linked with -pie, which would undo -static-pie.
target_compile_options(greeting PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE}
                                        -ffunction-sections -fdata-sections)
target_link_options(greeting PRIVATE -static-pie LINKER:--gc-sections)
set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
check_linker_flag(CXX LINKER:-z,pack-relative-relocs GREETING_HAVE_PACKED_RELATIVE_RELOCS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(GREETING_HAVE_PACKED_RELATIVE_RELOCS)
    target_link_options(greeting PRIVATE LINKER:-z,pack-relative-relocs)
endif()
