# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Removes what the installs from a build tree wrote, where they wrote it, as
# cmake/InstallRecord.cmake recorded it in the build tree, records, a record
# for each place installed into. Run by the build tree's uninstall.cmake,
# which sets records, install_directories (the directories that the install
# rules write into, relative to the prefix or absolute) and own_directories
# (those of them that are this project's own).
#
# It removes what was installed under the DESTDIR given, or without one where
# none is given, into every prefix, and leaves what was installed from the
# build tree anywhere else. It refuses, and removes nothing, where it cannot
# be sure what to remove:
# - where nothing was installed under the DESTDIR given, or without one, it
#   names the places where something was;
# - every file of a record must lie directly in one of the install
#   directories, under the recorded prefix where the directory is relative:
#   an edited or a foreign record may name any other path;
# - nothing that a record names may now be a directory;
# - every file that it would remove must be one that it can remove: where the
#   user who runs it may not, it names each such file and why.
# Otherwise it removes each recorded file that is still as the install wrote
# it, and says so once it is gone; one that has changed since, or was written
# again by another install, is left, and named; one that is gone is no error.
# Then it removes those of its own directories that are empty, and the
# records that it followed. A file or directory still there after its removal
# fails the uninstall, named, and keeps the record of its place, so that the
# uninstall can be run again.

cmake_minimum_required(VERSION 3.21)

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

# A glob's pattern for the path given, with the characters that a glob reads
# as its own escaped.
function(glob_pattern out path)
    string(REGEX REPLACE "([][*?])" "[\\1]" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The records, by their names relative to the build tree alone, which hold
# nothing but letters, digits, _ and /: a list of their paths would take a ;
# or [ in the build tree's path as its own. Before 1.4.1 the records were in
# a directory of their own, where a build tree may still have them.
glob_pattern(records_pattern "${records}")
file(GLOB names RELATIVE "${records}" "${records_pattern}/install_record_*.txt"
     "${records_pattern}/install_records/*.txt")
if(names STREQUAL "")
    message(STATUS "Nothing to uninstall: nothing was installed from this build tree since "
                   "its last uninstall")
    return()
endif()

# Each record: the DESTDIR and prefix lines, then a line for each file, read
# line by line, without lists, for the same reason. Record r has its DESTDIR
# in destdir_r, its prefix in prefix_r, and its files in path_r_i with their
# hashes in hash_r_i, for i from 2 to last_r.
set(records_read "")
set(r 0)
foreach(name IN LISTS names)
    math(EXPR r "${r} + 1")
    set(record_${r} "${records}/${name}")
    file(READ "${record_${r}}" text)
    set(destdir_${r} "")
    set(prefix_${r} "")
    set(count 0)
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            refuse("${record_${r}} does not end its last line: it is not a record of an install.")
        endif()
        string(SUBSTRING "${text}" 0 ${end} line)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${text}" ${end} -1 text)
        if(line MATCHES "^destdir (.*)$" AND count EQUAL 0)
            trim_slashes(destdir_${r} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^prefix (/.*)$" AND count EQUAL 1)
            trim_slashes(prefix_${r} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^file ([0-9a-f]+) (/.+)$" AND count GREATER 1)
            set(hash_${r}_${count} "${CMAKE_MATCH_1}")
            set(path_${r}_${count} "${CMAKE_MATCH_2}")
        else()
            refuse("${record_${r}} holds [${line}] as its line ${count}: it is not a record of "
                   "an install.")
        endif()
        math(EXPR count "${count} + 1")
    endwhile()
    if(count LESS 2)
        refuse("${record_${r}} names no prefix: it is not a record of an install.")
    endif()
    math(EXPR last_${r} "${count} - 1")
    list(APPEND records_read ${r})
endforeach()

# The records of the DESTDIR given, or of none.
trim_slashes(given "$ENV{DESTDIR}")
set(chosen "")
set(elsewhere "")
foreach(r IN LISTS records_read)
    if(destdir_${r} STREQUAL given)
        list(APPEND chosen ${r})
    elseif(destdir_${r} STREQUAL "")
        string(APPEND elsewhere "\n  ${prefix_${r}}, without DESTDIR")
    else()
        string(APPEND elsewhere "\n  ${prefix_${r}}, under DESTDIR=${destdir_${r}}")
    endif()
endforeach()
if(chosen STREQUAL "")
    set(under "under DESTDIR=${given}")
    if(given STREQUAL "")
        set(under "without DESTDIR")
    endif()
    refuse("Nothing was installed from this build tree ${under}. It was installed into:"
           "${elsewhere}\nGive the DESTDIR of the install that is to go, or none for one "
           "without DESTDIR.")
endif()
if(NOT given STREQUAL "" AND NOT IS_ABSOLUTE "${given}")
    refuse("The install from this build tree was staged with the relative DESTDIR=${given}, "
           "which names no one place: remove the staging directory instead.")
endif()

# The directories of a prefix that the install rules write into, named as
# CMake names them.
function(directories_of prefix out)
    set(directories "")
    foreach(directory IN LISTS install_directories own_directories)
        if(NOT IS_ABSOLUTE "${directory}")
            set(directory "${prefix}/${directory}")
        endif()
        cmake_path(NORMAL_PATH directory)
        trim_slashes(directory "${directory}")
        list(APPEND directories "${directory}")
    endforeach()
    set(${out} "${directories}" PARENT_SCOPE)
endfunction()

# Each file must lie directly in an install directory, named as CMake names
# it, with no . or .. in its path, and must not now be a directory.
foreach(r IN LISTS chosen)
    directories_of("${prefix_${r}}" directories)
    if(last_${r} LESS 2)
        continue()
    endif()
    foreach(index RANGE 2 ${last_${r}})
        set(path "${path_${r}_${index}}")
        set(normal "${path}")
        cmake_path(NORMAL_PATH normal)
        cmake_path(GET path PARENT_PATH parent)
        if(NOT normal STREQUAL path OR NOT parent IN_LIST directories)
            refuse("${record_${r}} names ${path}, which this build tree's install rules do not "
                   "write: it is not the record of an install from here.")
        endif()
        if(IS_DIRECTORY "${given}${path}" AND NOT IS_SYMLINK "${given}${path}")
            refuse("${given}${path}, which the install wrote as a file, is now a directory.")
        endif()
    endforeach()
endforeach()

# Whether the path given is there, as a file, a directory or a link, in out.
# CMake's EXISTS, and its file times, say false of a file that this user may
# not read, but a glob of its directory lists it.
function(present out path)
    glob_pattern(pattern "${path}")
    file(GLOB found LIST_DIRECTORIES true "${pattern}")
    if(found STREQUAL path OR IS_SYMLINK "${path}")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Why this user cannot see the path given, which it does not find, or "" if
# it is gone: a path is gone where the nearest directory above it that is
# there can be entered. A directory that only root may enter, as an install
# by root under a strict umask makes, hides what is in it.
function(hidden_by out path)
    set(${out} "" PARENT_SCOPE)
    set(directory "${path}")
    while(TRUE)
        cmake_path(GET directory PARENT_PATH parent)
        if(parent STREQUAL directory)
            return()
        endif()
        set(directory "${parent}")
        if(IS_DIRECTORY "${directory}")
            break()
        endif()
    endwhile()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E true WORKING_DIRECTORY "${directory}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status STREQUAL "0")
        set(${out} "${directory} cannot be entered (${status})" PARENT_SCOPE)
    endif()
endfunction()

# What is to go: each recorded file that is still as the install wrote it,
# once, however many records name it, as doomed_1 to doomed_<doomed>. What
# cannot go is named in blocked, with the reason.
set(doomed 0)
set(blocked "")
foreach(r IN LISTS chosen)
    if(last_${r} LESS 2)
        continue()
    endif()
    foreach(index RANGE 2 ${last_${r}})
        set(file "${given}${path_${r}_${index}}")
        string(SHA256 key "${file}")
        if(DEFINED seen_${key})
            continue()
        endif()
        set(seen_${key} TRUE)
        present(there "${file}")
        if(NOT there)
            hidden_by(hidden "${file}")
            if(hidden)
                string(APPEND blocked "\n  ${file}: ${hidden}")
            else()
                message(STATUS "Gone already: ${file}")
            endif()
            continue()
        endif()
        if(NOT EXISTS "${file}")
            string(APPEND blocked "\n  ${file}: it cannot be read, to tell whether it has changed")
            continue()
        endif()
        file(SHA256 "${file}" hash)
        if(NOT hash STREQUAL hash_${r}_${index})
            message(STATUS "Left, as it has changed since the install: ${file}")
            continue()
        endif()
        math(EXPR doomed "${doomed} + 1")
        set(doomed_${doomed} "${file}")
    endforeach()
endforeach()

# Whether each can be removed, before any is: CMake's own removal says
# nothing of a file that it could not remove, and a rename within its
# directory needs what a removal needs. Each file is renamed aside and back
# at once, so that no more than one is ever away from its place.
if(doomed GREATER 0)
    foreach(index RANGE 1 ${doomed})
        set(file "${doomed_${index}}")
        # The way is checked here, not by NO_REPLACE, which CMake 3.25 was
        # seen to carry out by leaving the file in both places.
        present(there "${file}.uninstall-check")
        if(there)
            string(APPEND blocked "\n  ${file}: ${file}.uninstall-check is in the way")
            continue()
        endif()
        file(RENAME "${file}" "${file}.uninstall-check" RESULT status)
        if(NOT status STREQUAL "0")
            string(APPEND blocked "\n  ${file}: ${status}")
            continue()
        endif()
        file(RENAME "${file}.uninstall-check" "${file}" RESULT status)
        if(NOT status STREQUAL "0")
            message(FATAL_ERROR "${file} could not be put back after a check that it can be "
                                "removed (${status}): it is now ${file}.uninstall-check.")
        endif()
    endforeach()
endif()
if(NOT blocked STREQUAL "")
    refuse("This uninstall cannot remove these files:${blocked}\nWhere permission is denied, "
           "the user who runs the uninstall may not remove them: the user who installed them "
           "should run it (root, for an install that root made).")
endif()

# A file or directory still there after its removal, named in stuck, fails
# the uninstall.
set(stuck "")
if(doomed GREATER 0)
    foreach(index RANGE 1 ${doomed})
        set(file "${doomed_${index}}")
        file(REMOVE "${file}")
        present(there "${file}")
        if(there)
            string(APPEND stuck "\n  ${file}")
        else()
            message(STATUS "Removed: ${file}")
        endif()
    endforeach()
endif()

# An own directory goes once it is empty. A glob lists it; that the pattern
# names the directory itself shows that the escaping held.
foreach(r IN LISTS chosen)
    foreach(directory IN LISTS own_directories)
        if(NOT IS_ABSOLUTE "${directory}")
            set(directory "${prefix_${r}}/${directory}")
        endif()
        set(directory "${given}${directory}")
        if(NOT IS_DIRECTORY "${directory}" OR IS_SYMLINK "${directory}")
            continue()
        endif()
        glob_pattern(pattern "${directory}")
        file(GLOB itself LIST_DIRECTORIES true "${pattern}")
        file(GLOB entries LIST_DIRECTORIES true "${pattern}/*")
        if(itself STREQUAL directory AND entries STREQUAL "")
            file(REMOVE_RECURSE "${directory}")
            if(IS_DIRECTORY "${directory}")
                string(APPEND stuck "\n  ${directory}")
            else()
                message(STATUS "Removed: ${directory}")
            endif()
        endif()
    endforeach()
endforeach()

# A record goes once nothing that it had this uninstall remove is left.
if(NOT stuck STREQUAL "")
    message(FATAL_ERROR "These are still there after their removal:${stuck}\nThe records of "
                        "their installs are kept: run the uninstall again once they can go.")
endif()
foreach(r IN LISTS chosen)
    file(REMOVE "${record_${r}}")
endforeach()
# The directory of the records before 1.4.1, once it is empty.
if(IS_DIRECTORY "${records}/install_records")
    file(GLOB left "${records_pattern}/install_records/*")
    if(left STREQUAL "")
        file(REMOVE_RECURSE "${records}/install_records")
    endif()
endif()
