# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Whether ELF files record a control-flow protection, for cmake/Hardening.cmake
# and for the hardening test alike. The linker marks a program as protected
# only where every object that it links is, the toolchain's startup files
# included, and a toolchain records the protection in a GNU property note or,
# on 64-bit Arm from GCC 16 with binutils 2.47, in build attributes.

# The startup files that the toolchain links into a program of ours that is
# linked dynamically.
set(GREETING_STARTUP_FILES Scrt1.o crti.o crtbeginS.o crtendS.o crtn.o)

include("${CMAKE_CURRENT_LIST_DIR}/Deadline.cmake")

# Runs a tool, under the deadline of a test or of configuring, and stores
# what it wrote in out, or stops, saying why.
function(greeting_read_tool out)
    greeting_run(COMMAND ${ARGN} OUTPUT output)
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Whether the ELF file records the protection, as READELF shows it: in a note
# that matches the regular expression NOTE, or in build attributes that match
# each of the regular expressions ATTRIBUTES.
function(greeting_records_control_flow out file)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "READELF;NOTE" "ATTRIBUTES")
    greeting_read_tool(notes "${arg_READELF}" --notes --wide "${file}")
    set(recorded FALSE)
    if(notes MATCHES "${arg_NOTE}")
        set(recorded TRUE)
    elseif(arg_ATTRIBUTES)
        greeting_read_tool(attributes "${arg_READELF}" -A "${file}")
        set(recorded TRUE)
        foreach(attribute IN LISTS arg_ATTRIBUTES)
            if(NOT attributes MATCHES "${attribute}")
                set(recorded FALSE)
            endif()
        endforeach()
    endif()
    set(${out} ${recorded} PARENT_SCOPE)
endfunction()

# The startup files, of GREETING_STARTUP_FILES, that the compiler COMPILER
# links from where -print-file-name finds them, which do not record the
# protection, or are not found; READELF, NOTE and ATTRIBUTES as above.
function(greeting_unprotected_startup_files out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPILER;READELF;NOTE" "ATTRIBUTES")
    set(unprotected "")
    foreach(startup IN LISTS GREETING_STARTUP_FILES)
        greeting_read_tool(path "${arg_COMPILER}" -print-file-name=${startup})
        string(STRIP "${path}" path)
        set(recorded FALSE)
        if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
            greeting_records_control_flow(recorded "${path}" READELF "${arg_READELF}"
                                          NOTE "${arg_NOTE}" ATTRIBUTES ${arg_ATTRIBUTES})
        endif()
        if(NOT recorded)
            list(APPEND unprotected ${startup})
        endif()
    endforeach()
    set(${out} "${unprotected}" PARENT_SCOPE)
endfunction()
