# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Deadlines for the commands that a test script runs. A deadline is there to
# end a hang, never a slow run: on a loaded machine a command may take many
# times as long as it does alone. So a command may take whatever is left of
# its test's timeout, TEST_TIMEOUT seconds from the start of the script, less
# a few seconds in which the script can still say which command hung, and
# what it had written, before the test itself is killed. Configuring and
# building another project are slow on a busy machine, and take that. A
# program that we built writes a few lines, which takes a moment on any
# machine, so a run of one (PROGRAM) has at most PROGRAM_TIMEOUT seconds: a
# hang in our code then fails the test in that time, not in all that is left.

string(TIMESTAMP time_left_start "%s" UTC)

# Stores in out the seconds that a command started now may take; with PROGRAM,
# a command that runs a program of ours.
function(time_left out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM" "" "")
    string(TIMESTAMP now "%s" UTC)
    math(EXPR left "${time_left_start} + ${TEST_TIMEOUT} - 10 - ${now}")
    if(arg_PROGRAM AND left GREATER PROGRAM_TIMEOUT)
        set(left ${PROGRAM_TIMEOUT})
    endif()
    if(left LESS 1)
        set(left 1)
    endif()
    set(${out} ${left} PARENT_SCOPE)
endfunction()
