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
# prefix.

cmake_minimum_required(VERSION 3.21)

# Runs wine with the arguments given, killed after the seconds given, which
# only a hang takes, and stores what it wrote in out and whether it exited
# with 0 in succeeded.
function(run_wine out succeeded timeout)
    execute_process(COMMAND ${WINE} ${ARGN} INPUT_FILE /dev/null TIMEOUT ${timeout}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${out} "${output}${errors}" PARENT_SCOPE)
    if(status STREQUAL "0")
        set(${succeeded} TRUE PARENT_SCOPE)
    else()
        set(${succeeded} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Whether PROGRAM starts in the prefix within PROGRAM_TIMEOUT seconds, those
# of a run of our programs under wine; if not, the first line of what wine
# said in why.
function(check_prefix works why)
    run_wine(output started ${PROGRAM_TIMEOUT} "${PROGRAM}")
    if(started AND output MATCHES "^Hello world\r?\n")
        set(${works} TRUE PARENT_SCOPE)
    else()
        string(REGEX REPLACE "\n.*" "" output "${output}")
        set(${works} FALSE PARENT_SCOPE)
        set(${why} "${output}" PARENT_SCOPE)
    endif()
endfunction()

execute_process(COMMAND ${WINE} --version OUTPUT_VARIABLE version ERROR_QUIET
                RESULT_VARIABLE status TIMEOUT 600)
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
    execute_process(COMMAND ${server} -k INPUT_FILE /dev/null TIMEOUT 600
                    OUTPUT_QUIET ERROR_QUIET)
endif()

file(REMOVE_RECURSE "${PREFIX}")
run_wine(output made 600 wineboot --init)
set(works TRUE)
if(made AND EXISTS "${PROGRAM}")
    check_prefix(works why)
endif()
if(NOT made OR NOT works)
    message(FATAL_ERROR "Could not make the wine prefix ${PREFIX}:\n${output}${why}")
endif()
file(WRITE "${stamp}" "${version}")
