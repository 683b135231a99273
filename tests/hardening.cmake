# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Reads off the binary PROGRAM what it is hardened with, and fails unless it
# has what our programs get where the target takes it:
# - ELF: relocations made read-only after start-up (GNU_RELRO, BIND_NOW), a
#   stack that cannot be executed (GNU_STACK without E), and if PIE is set,
#   position-independent code (the file type DYN);
# - PE (Windows): address-space layout randomisation, with high-entropy
#   addresses on 64-bit Windows, and data execution prevention;
# - if STACK_PROTECTOR is set, a stack protector in the object files OBJECTS
#   that PROGRAM is linked from, which have a function that needs one: each
#   calls __stack_chk_fail. (The objects tell, where the program does not: a
#   static one holds the C library's own, and a disassembler may name the
#   calls through a PLT wrongly.)
# - if NOTE is given, the control-flow protection in each of the objects:
#   there, the toolchain records it in a GNU property note that matches NOTE
#   (a regular expression), or in build attributes that match every regular
#   expression of the list ATTRIBUTES (readelf -A). The linker writes the
#   note into the program where every object that it links records the
#   protection, so PROGRAM must carry the note as well where the startup
#   files that COMPILER links into a dynamically linked program all record
#   it, where it is linked dynamically (DYNAMIC).
# READELF and OBJDUMP are the target's tools; TEST_TIMEOUT, the seconds that
# the test may take. It says what it checked, and nothing more.

cmake_minimum_required(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/ControlFlow.cmake")

set(missing "")
set(checked "")
set(unchecked "")
greeting_read_tool(headers "${OBJDUMP}" --private-headers "${PROGRAM}")
if(headers MATCHES "DllCharacteristics")
    set(flags DYNAMIC_BASE NX_COMPAT)
    if(headers MATCHES "file format pei-x86-64")
        list(APPEND flags HIGH_ENTROPY_VA)
    endif()
    foreach(flag IN LISTS flags)
        list(APPEND checked "${flag}")
        if(NOT headers MATCHES "\n\t+${flag}")
            list(APPEND missing "${flag}")
        endif()
    endforeach()
else()
    greeting_read_tool(segments "${READELF}" --program-headers --wide "${PROGRAM}")
    greeting_read_tool(dynamic "${READELF}" --dynamic --wide "${PROGRAM}")
    list(APPEND checked GNU_RELRO BIND_NOW "a GNU_STACK that is not executable")
    if(NOT segments MATCHES "GNU_RELRO")
        list(APPEND missing "GNU_RELRO (relocations read-only after start-up)")
    endif()
    if(NOT dynamic MATCHES "BIND_NOW|FLAGS_1[^\n]*NOW")
        list(APPEND missing "BIND_NOW (every relocation made at start-up)")
    endif()
    if(NOT segments MATCHES "GNU_STACK[^\n]* RW  ")
        list(APPEND missing "a GNU_STACK that is not executable")
    endif()
    if(PIE)
        list(APPEND checked "position-independent code")
        greeting_read_tool(header "${READELF}" --file-header --wide "${PROGRAM}")
        if(NOT header MATCHES "\n +Type: +DYN ")
            list(APPEND missing "position-independent code (the file type DYN)")
        endif()
    endif()
endif()

if(STACK_PROTECTOR)
    list(APPEND checked "a stack protector in each object")
    foreach(object IN LISTS OBJECTS)
        greeting_read_tool(symbols "${OBJDUMP}" --syms "${object}")
        if(NOT symbols MATCHES "__stack_chk_fail")
            list(APPEND missing "a stack protector in ${object}")
        endif()
    endforeach()
endif()

if(NOTE)
    list(APPEND checked "the control-flow protection [${NOTE}] in each object")
    set(how READELF "${READELF}" NOTE "${NOTE}" ATTRIBUTES ${ATTRIBUTES})
    foreach(object IN LISTS OBJECTS)
        greeting_records_control_flow(recorded "${object}" ${how})
        if(NOT recorded)
            list(APPEND missing "the control-flow protection [${NOTE}] in ${object}")
        endif()
    endforeach()
    if(DYNAMIC)
        greeting_unprotected_startup_files(unprotected COMPILER "${COMPILER}" ${how})
        if(unprotected)
            list(JOIN unprotected ", " unprotected)
            set(unchecked "the control-flow note in the program, which its startup files "
                          "${unprotected} lack")
            string(CONCAT unchecked ${unchecked})
        else()
            list(APPEND checked "the control-flow note in the program")
            greeting_read_tool(notes "${READELF}" --notes --wide "${PROGRAM}")
            if(NOT notes MATCHES "${NOTE}")
                list(APPEND missing "the control-flow note [${NOTE}], which its startup files allow")
            endif()
        endif()
    endif()
endif()

if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${PROGRAM} lacks\n  ${missing}")
endif()
list(JOIN checked "\n  " checked)
if(unchecked)
    set(unchecked "\nnot checked:\n  ${unchecked}")
endif()
message(STATUS "${PROGRAM} has what was checked:\n  ${checked}${unchecked}")
