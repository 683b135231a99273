# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Deadlines for the commands that a test script runs. A deadline is there to
# end a hang, never a slow run: on a loaded machine a command may take many
# times as long as it does alone. So each command may take whatever is left
# of its test's timeout, TEST_TIMEOUT seconds from the start of the script,
# less a few seconds in which the script can still say which command hung,
# and what it had written, before the test itself is killed.

string(TIMESTAMP time_left_start "%s" UTC)

# Stores in out the seconds that a command started now may take.
function(time_left out)
    string(TIMESTAMP now "%s" UTC)
    math(EXPR left "${time_left_start} + ${TEST_TIMEOUT} - 10 - ${now}")
    if(left LESS 1)
        set(left 1)
    endif()
    set(${out} ${left} PARENT_SCOPE)
endfunction()
