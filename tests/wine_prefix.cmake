# Makes sure that wine starts programs in its prefix PREFIX, run with the
# command WINE (wine, with the environment that names the prefix): it makes
# the prefix again when it is missing, when it was made by another wine (it
# notes the version that made it), or when wine cannot start a program in it,
# as after wine32 is installed beside a prefix made without it. It says
# nothing unless it finds a prefix broken or cannot make one.

cmake_minimum_required(VERSION 3.21)

# Runs wine with the arguments given, within 120 seconds, and stores what it
# wrote to standard output in out and whether it exited with 0 in succeeded.
function(run_wine out succeeded)
    execute_process(COMMAND ${WINE} ${ARGN} INPUT_FILE /dev/null TIMEOUT 120
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${out} "${output}${errors}" PARENT_SCOPE)
    if(status STREQUAL "0")
        set(${succeeded} TRUE PARENT_SCOPE)
    else()
        set(${succeeded} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Whether wine starts a program of its own in the prefix; if not, why in why.
function(check_prefix works why)
    run_wine(output started cmd /c echo wine-started)
    if(started AND output MATCHES "wine-started")
        set(${works} TRUE PARENT_SCOPE)
    else()
        set(${works} FALSE PARENT_SCOPE)
        set(${why} "${output}" PARENT_SCOPE)
    endif()
endfunction()

execute_process(COMMAND ${WINE} --version OUTPUT_VARIABLE version ERROR_QUIET
                RESULT_VARIABLE status TIMEOUT 60)
if(NOT status STREQUAL "0" OR version STREQUAL "")
    message(FATAL_ERROR "wine does not start: ${WINE} --version ended with [${status}]")
endif()
set(stamp "${PREFIX}/made-by-wine")
if(EXISTS "${stamp}")
    file(READ "${stamp}" made_by)
    if(made_by STREQUAL version)
        check_prefix(works why)
        if(works)
            return()
        endif()
        message(STATUS "The wine prefix ${PREFIX} is broken; making it again:\n${why}")
    endif()
endif()

file(REMOVE_RECURSE "${PREFIX}")
run_wine(output made wineboot --init)
check_prefix(works why)
if(NOT made OR NOT works)
    message(FATAL_ERROR "Could not make the wine prefix ${PREFIX}:\n${output}${why}")
endif()
file(WRITE "${stamp}" "${version}")
