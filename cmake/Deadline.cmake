# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The one way that the tests' scripts, and the tools that configuring runs,
# run a command: greeting_run, under a deadline. A deadline is there to end a
# hang, never a slow run: on a loaded machine a command may take many times
# as long as it does alone. So a command may take whatever is left of its
# test's timeout, TEST_TIMEOUT seconds from the start of the script, less a
# few seconds in which the script can still say which command hung, and what
# it had written, before the test itself is killed; where there is no test
# (TEST_TIMEOUT unset, as when configuring), a minute. Configuring and
# building another project are slow on a busy machine, and take that. A
# program that we built writes a few lines, which takes a moment on any
# machine, so a run of one (PROGRAM) has at most PROGRAM_TIMEOUT seconds: a
# hang in our code then fails the test in that time, not in all that is left.

string(TIMESTAMP greeting_deadline_start "%s" UTC)

# Stores in out the seconds that a command started now may take; with PROGRAM,
# a command that runs a program of ours.
function(greeting_time_left out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM" "" "")
    if(NOT DEFINED TEST_TIMEOUT)
        set(${out} 60 PARENT_SCOPE)
        return()
    endif()
    string(TIMESTAMP now "%s" UTC)
    math(EXPR left "${greeting_deadline_start} + ${TEST_TIMEOUT} - 10 - ${now}")
    if(arg_PROGRAM AND left GREATER PROGRAM_TIMEOUT)
        set(left ${PROGRAM_TIMEOUT})
    endif()
    if(left LESS 1)
        set(left 1)
    endif()
    set(${out} ${left} PARENT_SCOPE)
endfunction()

# Runs the command after COMMAND with no standard input (never the test
# runner's), in WORKING_DIRECTORY if given, and kills it once its deadline is
# up (PROGRAM: a program's). OUTPUT and ERROR name the variables for what it
# writes to standard output and to standard error, which may be one and the
# same. Without RESULT, a command that does not exit with 0 stops the script,
# naming the command and what it wrote; RESULT names a variable for how it
# ended instead.
function(greeting_run)
    cmake_parse_arguments(PARSE_ARGV 0 arg "PROGRAM" "OUTPUT;ERROR;RESULT;WORKING_DIRECTORY"
                          "COMMAND")
    set(program "")
    if(arg_PROGRAM)
        set(program PROGRAM)
    endif()
    greeting_time_left(deadline ${program})
    set(directory "")
    if(DEFINED arg_WORKING_DIRECTORY)
        set(directory WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
    endif()
    if(arg_OUTPUT AND arg_OUTPUT STREQUAL arg_ERROR)
        execute_process(COMMAND ${arg_COMMAND} ${directory}
                        INPUT_FILE /dev/null TIMEOUT ${deadline}
                        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
        set(errors "")
    else()
        execute_process(COMMAND ${arg_COMMAND} ${directory}
                        INPUT_FILE /dev/null TIMEOUT ${deadline}
                        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    endif()
    if(arg_RESULT)
        set(${arg_RESULT} "${status}" PARENT_SCOPE)
    elseif(NOT status STREQUAL "0")
        list(JOIN arg_COMMAND "] [" command)
        message(FATAL_ERROR "[${command}]\nended with [${status}]\n${output}${errors}")
    endif()
    if(arg_OUTPUT)
        set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
    endif()
    if(arg_ERROR AND NOT arg_ERROR STREQUAL arg_OUTPUT)
        set(${arg_ERROR} "${errors}" PARENT_SCOPE)
    endif()
endfunction()
