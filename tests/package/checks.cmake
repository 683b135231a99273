# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Checks that the consumer project and the test scripts share.

# Fails unless path and expected name the same file or directory; what names
# path in the message.
function(expect_same_path what path expected)
    file(REAL_PATH "${path}" real)
    file(REAL_PATH "${expected}" real_expected)
    if(NOT real STREQUAL real_expected)
        message(FATAL_ERROR "${what} is [${path}], not [${expected}]")
    endif()
endfunction()

# Stores in out what the directory dir holds, each named relative to it and
# sorted: its files and, with DIRECTORIES, its directories as well. CMake's tar
# lists it from inside, writing its archive to the file scratch, since a glob
# would read a bracket in the path of dir as a pattern.
function(list_files out dir scratch)
    cmake_parse_arguments(PARSE_ARGV 3 arg "DIRECTORIES" "" "")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${scratch}" -- .
                    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(status STREQUAL "0")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${scratch}"
                        RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
    endif()
    file(REMOVE "${scratch}")
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "cannot list ${dir}: [${status}] ${errors}")
    endif()
    string(REPLACE "\n" ";" listing "${listing}")
    set(entries "")
    foreach(entry IN LISTS listing)
        if(entry MATCHES "^[.]/(.*[^/])(/?)$")
            if(arg_DIRECTORIES OR "${CMAKE_MATCH_2}" STREQUAL "")
                list(APPEND entries "${CMAKE_MATCH_1}")
            endif()
        endif()
    endforeach()
    list(SORT entries)
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# Fails unless the include directory dir holds the header LinePrinter alone,
# the same as the file header, so that a project that uses it finds no other
# file on that include path. scratch is a file that it may write.
function(expect_header_alone dir header scratch)
    list_files(entries "${dir}" "${scratch}" DIRECTORIES)
    if(NOT entries STREQUAL "LinePrinter")
        message(FATAL_ERROR "the include directory ${dir} holds [${entries}], not LinePrinter alone")
    endif()
    file(SHA256 "${dir}/LinePrinter" got)
    file(SHA256 "${header}" expected)
    if(NOT got STREQUAL expected)
        message(FATAL_ERROR "${dir}/LinePrinter is not the header ${header}")
    endif()
endfunction()
