# Reads off the binary PROGRAM what it is hardened with, and fails unless it
# has what our programs get where the target takes it:
# - ELF: relocations made read-only after start-up (GNU_RELRO, BIND_NOW) and a
#   stack that cannot be executed (GNU_STACK without E);
# - PE (Windows): address-space layout randomisation, with high-entropy
#   addresses on 64-bit Windows, and data execution prevention;
# - if STACK_PROTECTOR is set, a stack protector in the object files OBJECTS
#   that PROGRAM is linked from, which have a function that needs one: each
#   calls __stack_chk_fail. (The objects tell, where the program does not: a
#   static one holds the C library's own, and a disassembler may name the
#   calls through a PLT wrongly.)
# - if NOTE is given (a regular expression), that control-flow note in each of
#   the objects, and in PROGRAM as well if NOTE_IN_PROGRAM is set: the linker
#   keeps a note only where every object it links carries it, the toolchain's
#   own included.
# READELF and OBJDUMP are the target's tools.

cmake_minimum_required(VERSION 3.21)

function(read_tool out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT status STREQUAL "0")
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} ended with [${status}]: ${errors}")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

set(missing "")
read_tool(headers "${OBJDUMP}" --private-headers "${PROGRAM}")
if(headers MATCHES "DllCharacteristics")
    foreach(flag DYNAMIC_BASE NX_COMPAT)
        if(NOT headers MATCHES "\n\t+${flag}")
            list(APPEND missing "${flag}")
        endif()
    endforeach()
    if(headers MATCHES "file format pei-x86-64" AND NOT headers MATCHES "\n\t+HIGH_ENTROPY_VA")
        list(APPEND missing HIGH_ENTROPY_VA)
    endif()
else()
    read_tool(segments "${READELF}" --program-headers --wide "${PROGRAM}")
    read_tool(dynamic "${READELF}" --dynamic --wide "${PROGRAM}")
    if(NOT segments MATCHES "GNU_RELRO")
        list(APPEND missing "GNU_RELRO (relocations read-only after start-up)")
    endif()
    if(NOT dynamic MATCHES "BIND_NOW|FLAGS_1[^\n]*NOW")
        list(APPEND missing "BIND_NOW (every relocation made at start-up)")
    endif()
    if(NOT segments MATCHES "GNU_STACK[^\n]* RW  ")
        list(APPEND missing "a GNU_STACK that is not executable")
    endif()
endif()

if(STACK_PROTECTOR)
    foreach(object IN LISTS OBJECTS)
        read_tool(symbols "${OBJDUMP}" --syms "${object}")
        if(NOT symbols MATCHES "__stack_chk_fail")
            list(APPEND missing "a stack protector in ${object}")
        endif()
    endforeach()
endif()

if(NOTE)
    set(files ${OBJECTS})
    if(NOTE_IN_PROGRAM)
        list(APPEND files "${PROGRAM}")
    endif()
    foreach(file IN LISTS files)
        read_tool(notes "${READELF}" --notes --wide "${file}")
        if(NOT notes MATCHES "${NOTE}")
            list(APPEND missing "the control-flow note [${NOTE}] in ${file}")
        endif()
    endforeach()
endif()

if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${PROGRAM} lacks\n  ${missing}")
endif()
