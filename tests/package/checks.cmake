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
# sorted: its files and, with DIRECTORIES, its directories as well. A glob
# lists it, with the characters that a glob reads as its own escaped in the
# path of dir; it reads the names as bytes, whatever the locale.
function(list_files out dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "DIRECTORIES" "" "")
    if(NOT IS_DIRECTORY "${dir}")
        message(FATAL_ERROR "cannot list ${dir}: it is not a directory")
    endif()
    set(directories false)
    if(arg_DIRECTORIES)
        set(directories true)
    endif()
    string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${dir}")
    file(GLOB_RECURSE entries LIST_DIRECTORIES ${directories} RELATIVE "${dir}" "${pattern}/*")
    list(SORT entries)
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

# Fails unless the include directory dir holds the header LinePrinter alone,
# the same as the file header, so that a project that uses it finds no other
# file on that include path.
function(expect_header_alone dir header)
    list_files(entries "${dir}" DIRECTORIES)
    if(NOT entries STREQUAL "LinePrinter")
        message(FATAL_ERROR "the include directory ${dir} holds [${entries}], not LinePrinter alone")
    endif()
    file(SHA256 "${dir}/LinePrinter" got)
    file(SHA256 "${header}" expected)
    if(NOT got STREQUAL expected)
        message(FATAL_ERROR "${dir}/LinePrinter is not the header ${header}")
    endif()
endfunction()
