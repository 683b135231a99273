# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The one reader of the code blocks of this project's documents, for the
# tests and for CI: a block is the one that follows a paragraph ending in a
# label, a line of its own, then a blank line. Run as a script,
#   cmake -DFILE=README.md "-DLABEL=Build and run the tests:" -P tests/doc_block.cmake
# prints that block of FILE as it stands.

# Stores in out the code block of the file given that follows the line label
# and a blank line.
function(doc_block out file label)
    file(READ "${file}" text)
    set(start_text "${label}\n\n```")
    string(FIND "${text}" "${start_text}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${file} has no code block after [${label}]")
    endif()
    string(LENGTH "${start_text}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(FIND "${rest}" "\n" start)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "```" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    set(${out} "${block}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    doc_block(block "${FILE}" "${LABEL}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${block}" RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "could not print the block: [${status}]")
    endif()
endif()
