# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Checks that the consumer project and the test scripts share.

# Fails unless path and expected name the same file or directory; what names
# path in the message, and the further arguments, run together, where the
# tree decides it.
function(expect_same_path what path expected)
    string(CONCAT rule ${ARGN})
    file(REAL_PATH "${path}" real)
    file(REAL_PATH "${expected}" real_expected)
    if(NOT real STREQUAL real_expected)
        message(FATAL_ERROR "expected ${what} to be [${expected}], found [${path}] (${rule})")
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
        message(FATAL_ERROR "expected the include directory ${dir} to hold LinePrinter alone, "
                            "found [${entries}] (the configure_file of the header in "
                            "CMakeLists.txt, and LINEPRINTER_INCLUDEDIR in cmake/Install.cmake)")
    endif()
    file(SHA256 "${dir}/LinePrinter" got)
    file(SHA256 "${header}" expected)
    if(NOT got STREQUAL expected)
        message(FATAL_ERROR "expected ${dir}/LinePrinter to be the header ${header}, found "
                            "another file (the configure_file of the header in CMakeLists.txt)")
    endif()
endfunction()
