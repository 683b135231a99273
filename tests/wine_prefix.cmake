# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Makes sure that wine starts our programs in its prefix PREFIX, run with the
# command WINE (wine, with the environment that names the prefix). It starts
# PROGRAM, the greeting program of this build, as the tests will: a program of
# wine's own proves less, since wine may find its built-in DLLs where the
# prefix has lost the files that a Windows program loads. It makes the prefix
# again when it is missing, when another wine made it (it notes the version
# that made it), or when PROGRAM does not start in it and write its first
# line. It says nothing unless it finds a prefix broken, in one line, or
# cannot make one. Where PROGRAM is not built yet, it only makes a missing
# prefix. Each command that it runs has what is left of TEST_TIMEOUT, and a
# run of PROGRAM PROGRAM_TIMEOUT.

cmake_minimum_required(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/Deadline.cmake")

# Whether PROGRAM starts in the prefix within PROGRAM_TIMEOUT seconds, those
# of a run of our programs under wine; if not, the first line of what wine
# said in why.
function(check_prefix works why)
    greeting_run(PROGRAM COMMAND ${WINE} "${PROGRAM}" RESULT status OUTPUT output ERROR output)
    if(status STREQUAL "0" AND output MATCHES "^[^\r\n]+\r?\n")
        set(${works} TRUE PARENT_SCOPE)
    else()
        string(REGEX REPLACE "\n.*" "" output "${output}")
        set(${works} FALSE PARENT_SCOPE)
        set(${why} "${output}" PARENT_SCOPE)
    endif()
endfunction()

greeting_run(COMMAND ${WINE} --version RESULT status OUTPUT version)
if(NOT status STREQUAL "0" OR version STREQUAL "")
    message(FATAL_ERROR "wine does not start: ${WINE} --version ended with [${status}]")
endif()
set(stamp "${PREFIX}/made-by-wine")
if(EXISTS "${stamp}")
    file(READ "${stamp}" made_by)
    if(made_by STREQUAL version)
        if(NOT EXISTS "${PROGRAM}")
            return()
        endif()
        check_prefix(works why)
        if(works)
            return()
        endif()
        get_filename_component(name "${PROGRAM}" NAME)
        message(STATUS "The wine prefix ${PREFIX} does not start ${name}, "
                       "so it is made again: ${why}")
    endif()
    # The wine server of the old prefix would write into the new one as it
    # ends; wineserver, beside wine, ends it first.
    list(TRANSFORM WINE REPLACE "^(.*/|)wine(64)?$" "\\1wineserver" OUTPUT_VARIABLE server)
    greeting_run(COMMAND ${server} -k RESULT status)
endif()

file(REMOVE_RECURSE "${PREFIX}")
greeting_run(COMMAND ${WINE} wineboot --init RESULT made OUTPUT output ERROR output)
set(works TRUE)
if(made STREQUAL "0" AND EXISTS "${PROGRAM}")
    check_prefix(works why)
endif()
if(NOT made STREQUAL "0" OR NOT works)
    message(FATAL_ERROR "Could not make the wine prefix ${PREFIX}:\n${output}${why}")
endif()
file(WRITE "${stamp}" "${version}")
