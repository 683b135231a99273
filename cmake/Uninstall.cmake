# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Removes what the installs from a build tree wrote, where they wrote it, as
# cmake/InstallRecord.cmake recorded it in the build tree, records, a record
# for each place installed into. Run by the build tree's uninstall.cmake,
# which sets records, configured_prefix (the build tree's install prefix),
# configurations (those of a multi-config generator, or none),
# install_directories (the directories that the install rules write into,
# relative to the prefix or absolute) and own_directories (those of them that
# are this project's own); the uninstall target gives CONFIG too.
#
# It removes what was installed under the DESTDIR given, or without one where
# none is given, into every prefix, and leaves what was installed from the
# build tree anywhere else. Where no install under that DESTDIR is recorded,
# as in a build tree made anew since the install, it takes the files that this
# build tree installs at its configured prefix, under that DESTDIR, for those
# of an install: a staged install of its own, in the build tree, tells which
# files and what they hold. It refuses, and removes nothing, where it cannot
# be sure what to remove:
# - where nothing was installed under the DESTDIR given, or without one, and
#   no file of this build's is there, it names the places where something was;
# - every file of a record must lie directly in one of the install
#   directories, under the recorded prefix where the directory is relative:
#   an edited or a foreign record may name any other path;
# - nothing that a record names may now be a directory;
# - every file that it would remove must be one that it can remove: where the
#   user who runs it may not, it names each such file and why.
# Otherwise it removes each recorded file that is still as the install wrote
# it, and says so once it is gone; one that has changed since, or was written
# again by another install, is left, and named; one that is gone is no error.
# Then it removes those of its own directories, and of the directories that
# the installs made, that are empty, deepest first, and the records that it
# followed. A file or directory still there after its removal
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

# Reads the record in the file given as record r: the DESTDIR and prefix
# lines, then a line for each file and each directory made, read line by
# line, without lists, for the same reason. Record r has its DESTDIR in
# destdir_r, its prefix in prefix_r, its files in path_r_i with their hashes
# in hash_r_i, for i from 2 to last_r, and the directories made in made_r_j,
# for j from 1 to made_r.
macro(read_record r file)
    set(record_${r} "${file}")
    file(READ "${record_${r}}" text)
    set(destdir_${r} "")
    set(prefix_${r} "")
    set(made_${r} 0)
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
        elseif(line MATCHES "^dir (/.+)$" AND count GREATER 1)
            math(EXPR made_${r} "${made_${r}} + 1")
            set(made_${r}_${made_${r}} "${CMAKE_MATCH_1}")
            continue()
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
endmacro()

set(records_read "")
set(r 0)
foreach(name IN LISTS names)
    math(EXPR r "${r} + 1")
    read_record(${r} "${records}/${name}")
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

# Where no install under the DESTDIR given is recorded, what this build tree
# installs at its configured prefix stands for one: a staged install of it
# into a directory of the build tree's, whose record is read as a record of
# previews, chosen where any of its files is there under the DESTDIR given.
# A build tree of several configurations (configurations) stages each that
# is built, CONFIG first, and a file that is what any of them installs is
# theirs. CMake's install writes its manifests in the build tree, whatever
# else it does: those of this build tree are put back as they were.
set(previews "")
set(preview_failed "")
if(chosen STREQUAL "" AND (given STREQUAL "" OR IS_ABSOLUTE "${given}"))
    set(stage "${records}/uninstall_preview")
    set(manifests install_manifest install_manifest_greeting_Runtime
        install_manifest_greeting_Development)
    foreach(manifest IN LISTS manifests)
        unset(kept_${manifest})
        if(EXISTS "${records}/${manifest}.txt")
            file(READ "${records}/${manifest}.txt" kept_${manifest})
        endif()
    endforeach()
    set(staged "")
    list(APPEND staged ${CONFIG} ${configurations})
    list(REMOVE_DUPLICATES staged)
    if("${staged}" STREQUAL "")
        set(staged "-")
    endif()
    set(found FALSE)
    foreach(config IN LISTS staged)
        set(options "")
        if(NOT config STREQUAL "-")
            set(options "-DCMAKE_INSTALL_CONFIG_NAME=${config}")
        endif()
        file(REMOVE_RECURSE "${stage}")
        set(ENV{DESTDIR} "${stage}/root")
        execute_process(COMMAND "${CMAKE_COMMAND}" "-DCMAKE_INSTALL_PREFIX=${configured_prefix}"
                                ${options} "-DGREETING_INSTALL_PREVIEW=${stage}/record.txt"
                                -P "${records}/cmake_install.cmake"
                        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
        set(ENV{DESTDIR} "${given}")
        if(NOT status STREQUAL "0" OR NOT EXISTS "${stage}/record.txt")
            string(STRIP "${output}" output)
            string(APPEND preview_failed "\n${output} (${status})")
            continue()
        endif()
        math(EXPR r "${r} + 1")
        read_record(${r} "${stage}/record.txt")
        set(destdir_${r} "${given}")
        set(record_${r} "")
        list(APPEND previews ${r})
        if(last_${r} GREATER 1)
            foreach(index RANGE 2 ${last_${r}})
                present(there "${given}${path_${r}_${index}}")
                if(there)
                    set(found TRUE)
                endif()
            endforeach()
        endif()
    endforeach()
    file(REMOVE_RECURSE "${stage}")
    foreach(manifest IN LISTS manifests)
        if(DEFINED kept_${manifest})
            file(WRITE "${records}/${manifest}.txt" "${kept_${manifest}}")
        else()
            file(REMOVE "${records}/${manifest}.txt")
        endif()
    endforeach()
    if(found)
        set(chosen ${previews})
    endif()
    if(NOT previews STREQUAL "")
        set(preview_failed "")
    endif()
endif()

set(under "under DESTDIR=${given}")
if(given STREQUAL "")
    set(under "without DESTDIR")
endif()
if(chosen STREQUAL "" AND NOT elsewhere STREQUAL "")
    refuse("Nothing was installed from this build tree ${under}. It was installed into:"
           "${elsewhere}\nGive the DESTDIR of the install that is to go, or none for one "
           "without DESTDIR.")
endif()
if(chosen STREQUAL "" AND NOT given STREQUAL "" AND NOT IS_ABSOLUTE "${given}")
    refuse("Nothing was installed from this build tree under the relative DESTDIR=${given}, "
           "which names no one place: give the absolute path of the staging directory.")
endif()
if(chosen STREQUAL "" AND NOT preview_failed STREQUAL "")
    refuse("No install from this build tree is recorded ${under}, and a staged install of it, "
           "to tell which files it installs, failed: ${preview_failed}\nBuild it first, as "
           "the user who owns it.")
endif()
if(chosen STREQUAL "")
    message(STATUS "Nothing to uninstall: no file that this build tree installs is under "
                   "${given}${configured_prefix}, and no other install from it is recorded. "
                   "For an install into another prefix, configure the build tree with "
                   "-DCMAKE_INSTALL_PREFIX=<prefix> first.")
    return()
endif()
if(NOT previews STREQUAL "" AND NOT chosen STREQUAL "")
    message(STATUS "No install from this build tree is recorded ${under}: it removes the files "
                   "under ${given}${configured_prefix} that are exactly what it installs.")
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

# Each directory that an install made must be an install directory or one
# above it, named as CMake names it.
foreach(r IN LISTS chosen)
    directories_of("${prefix_${r}}" directories)
    if(made_${r} LESS 1)
        continue()
    endif()
    foreach(index RANGE 1 ${made_${r}})
        set(path "${made_${r}_${index}}")
        set(normal "${path}")
        cmake_path(NORMAL_PATH normal)
        trim_slashes(normal "${normal}")
        set(above FALSE)
        foreach(directory IN LISTS directories)
            string(FIND "${directory}/" "${path}/" at)
            if(at EQUAL 0)
                set(above TRUE)
            endif()
        endforeach()
        if(NOT normal STREQUAL path OR NOT above)
            refuse("${record_${r}} names ${path} as a directory that it made, which is none of "
                   "this build tree's install directories nor above one: it is not the record of "
                   "an install from here.")
        endif()
    endforeach()
endforeach()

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
        # What the file must hold to go: what the install wrote, or, without
        # a record, what any configuration of this build installs there.
        set(wanted "${hash_${r}_${index}}")
        if(r IN_LIST previews)
            foreach(other IN LISTS previews)
                if(last_${other} LESS 2)
                    continue()
                endif()
                foreach(at RANGE 2 ${last_${other}})
                    if(path_${other}_${at} STREQUAL path_${r}_${index})
                        list(APPEND wanted "${hash_${other}_${at}}")
                    endif()
                endforeach()
            endforeach()
        endif()
        present(there "${file}")
        if(NOT there)
            hidden_by(hidden "${file}")
            if(hidden)
                string(APPEND blocked "\n  ${file}: ${hidden}")
            elseif(NOT r IN_LIST previews)
                message(STATUS "Gone already: ${file}")
            endif()
            continue()
        endif()
        if(NOT EXISTS "${file}")
            string(APPEND blocked "\n  ${file}: it cannot be read, to tell whether it has changed")
            continue()
        endif()
        file(SHA256 "${file}" hash)
        if(NOT hash IN_LIST wanted AND r IN_LIST previews)
            message(STATUS "Left, as it is not what this build tree installs: ${file}")
            continue()
        elseif(NOT hash IN_LIST wanted)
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

# A directory goes once it is empty, deepest first: each of this project's
# own, and each that an install made. A glob lists it; that the pattern names
# the directory itself shows that the escaping held. The candidates are
# candidate_1 to candidate_<candidates>, each once, with the number of its
# path's parts in depth_<i>.
set(candidates 0)
set(deepest 0)
foreach(r IN LISTS chosen)
    foreach(directory IN LISTS own_directories)
        if(NOT IS_ABSOLUTE "${directory}")
            set(directory "${prefix_${r}}/${directory}")
        endif()
        cmake_path(NORMAL_PATH directory)
        trim_slashes(directory "${directory}")
        math(EXPR candidates "${candidates} + 1")
        set(candidate_${candidates} "${given}${directory}")
    endforeach()
    if(made_${r} GREATER 0)
        foreach(index RANGE 1 ${made_${r}})
            math(EXPR candidates "${candidates} + 1")
            set(candidate_${candidates} "${given}${made_${r}_${index}}")
        endforeach()
    endif()
endforeach()
if(candidates GREATER 0)
    foreach(index RANGE 1 ${candidates})
        string(REGEX REPLACE "[^/]" "" slashes "${candidate_${index}}")
        string(LENGTH "${slashes}" depth_${index})
        if(depth_${index} GREATER deepest)
            set(deepest ${depth_${index}})
        endif()
    endforeach()
endif()
set(depth ${deepest})
while(depth GREATER 0)
    foreach(index RANGE 1 ${candidates})
        set(directory "${candidate_${index}}")
        string(SHA256 key "${directory}")
        if(NOT depth_${index} EQUAL depth OR DEFINED tried_${key})
            continue()
        endif()
        set(tried_${key} TRUE)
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
    math(EXPR depth "${depth} - 1")
endwhile()

# A record goes once nothing that it had this uninstall remove is left.
if(NOT stuck STREQUAL "")
    message(FATAL_ERROR "These are still there after their removal:${stuck}\nThe records of "
                        "their installs are kept: run the uninstall again once they can go.")
endif()
foreach(r IN LISTS chosen)
    if(NOT r IN_LIST previews)
        file(REMOVE "${record_${r}}")
    endif()
endforeach()
# The directory of the records before 1.4.1, once it is empty.
if(IS_DIRECTORY "${records}/install_records")
    file(GLOB left "${records_pattern}/install_records/*")
    if(left STREQUAL "")
        file(REMOVE_RECURSE "${records}/install_records")
    endif()
endif()
