# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Removes what the last install from a build tree wrote, where it wrote it,
# as cmake/InstallRecord.cmake recorded it in the file record. Run by the
# build tree's uninstall.cmake, which sets record, install_directories (the
# directories that the install rules write into, relative to the prefix or
# absolute) and own_directories (those of them that are this project's own).
#
# It refuses, and removes nothing, where it cannot be sure what to remove:
# - a staged install is removed only under the same DESTDIR, given again, and
#   an install that was not staged only without one;
# - every file of the record must lie directly in one of the install
#   directories, under the recorded prefix where the directory is relative:
#   an edited or a foreign record may name any other path;
# - nothing that the record names may now be a directory.
# Otherwise it removes each recorded file that is still as the install wrote
# it; one that has changed since, or was written again by another install, is
# left, and named; one that is gone is no error. Then it removes those of its
# own directories that are empty, and the record.

cmake_minimum_required(VERSION 3.21)

if(NOT EXISTS "${record}")
    message(STATUS "Nothing to uninstall: nothing was installed from this build tree since "
                   "its last uninstall")
    return()
endif()

# Stops, saying why, having removed nothing.
function(refuse)
    string(CONCAT why ${ARGN})
    message(FATAL_ERROR "${why}\nNothing was removed.")
endfunction()

# A directory as it is named, without the slashes that end it.
function(trim_slashes out path)
    string(REGEX REPLACE "/+$" "" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The record: the DESTDIR and prefix lines, then a line for each file, read
# line by line, without lists, which would take a ; or [ in a path as their
# own.
file(READ "${record}" text)
set(destdir "")
set(prefix "")
set(hashes "")
set(paths "")
set(count 0)
while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
        refuse("${record} does not end its last line: it is not a record of an install.")
    endif()
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    if(line MATCHES "^destdir (.*)$" AND count EQUAL 0)
        trim_slashes(destdir "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^prefix (/.*)$" AND count EQUAL 1)
        trim_slashes(prefix "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^file ([0-9a-f]+) (/.+)$" AND count GREATER 1)
        set(hash_${count} "${CMAKE_MATCH_1}")
        set(path_${count} "${CMAKE_MATCH_2}")
    else()
        refuse("${record} holds [${line}] as its line ${count}: it is not a record of an install.")
    endif()
    math(EXPR count "${count} + 1")
endwhile()
if(count LESS 2)
    refuse("${record} names no prefix: it is not a record of an install.")
endif()
math(EXPR last "${count} - 1")

# The DESTDIR must be the one of the install.
trim_slashes(given "$ENV{DESTDIR}")
if(NOT given STREQUAL destdir)
    if(destdir STREQUAL "")
        refuse("The last install from this build tree, into ${prefix}, was not staged: "
               "run the uninstall without DESTDIR, not with DESTDIR=${given}.")
    elseif(given STREQUAL "")
        refuse("The last install from this build tree was staged with DESTDIR=${destdir}: give "
               "the same DESTDIR to remove it there. Without it, the files of another install "
               "in ${prefix} would go.")
    else()
        refuse("The last install from this build tree was staged with DESTDIR=${destdir}, "
               "not DESTDIR=${given}: give the same DESTDIR to remove it there.")
    endif()
endif()
if(NOT destdir STREQUAL "" AND NOT IS_ABSOLUTE "${destdir}")
    refuse("The last install from this build tree was staged with the relative "
           "DESTDIR=${destdir}, which names no one place: remove the staging directory instead.")
endif()

# Each file must lie directly in an install directory, named as CMake names
# it, with no . or .. in its path, and must not now be a directory.
set(directories "")
foreach(directory IN LISTS install_directories own_directories)
    if(NOT IS_ABSOLUTE "${directory}")
        set(directory "${prefix}/${directory}")
    endif()
    cmake_path(NORMAL_PATH directory)
    trim_slashes(directory "${directory}")
    list(APPEND directories "${directory}")
endforeach()
if(last GREATER 1)
    foreach(index RANGE 2 ${last})
        set(path "${path_${index}}")
        set(normal "${path}")
        cmake_path(NORMAL_PATH normal)
        cmake_path(GET path PARENT_PATH parent)
        if(NOT normal STREQUAL path OR NOT parent IN_LIST directories)
            refuse("${record} names ${path}, which this build tree's install rules do not "
                   "write: it is not the record of an install from here.")
        endif()
        if(IS_DIRECTORY "${destdir}${path}" AND NOT IS_SYMLINK "${destdir}${path}")
            refuse("${destdir}${path}, which the install wrote as a file, is now a directory.")
        endif()
    endforeach()

    foreach(index RANGE 2 ${last})
        set(file "${destdir}${path_${index}}")
        if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
            message(STATUS "Gone already: ${file}")
            continue()
        endif()
        file(SHA256 "${file}" hash)
        if(NOT hash STREQUAL hash_${index})
            message(STATUS "Left, as it has changed since the install: ${file}")
            continue()
        endif()
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
    endforeach()
endif()

# An own directory goes once it is empty. A glob lists it, with the
# characters that a glob reads as its own escaped in its path; that the
# pattern names the directory itself shows that the escaping held.
foreach(directory IN LISTS own_directories)
    if(NOT IS_ABSOLUTE "${directory}")
        set(directory "${prefix}/${directory}")
    endif()
    set(directory "${destdir}${directory}")
    if(NOT IS_DIRECTORY "${directory}" OR IS_SYMLINK "${directory}")
        continue()
    endif()
    string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${directory}")
    file(GLOB itself LIST_DIRECTORIES true "${pattern}")
    file(GLOB entries LIST_DIRECTORIES true "${pattern}/*")
    if(itself STREQUAL directory AND entries STREQUAL "")
        message(STATUS "Removing: ${directory}")
        file(REMOVE_RECURSE "${directory}")
    endif()
endforeach()
file(REMOVE "${record}")
