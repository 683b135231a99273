# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Run by an install twice: before its rules, with GREETING_INSTALL_STEP
# check, to make sure that it can write its record, and after them, to record
# where this install wrote and what, for cmake/Uninstall.cmake, in the build
# tree, GREETING_INSTALL_RECORDS. Each place that a build tree installs into,
# a DESTDIR and a prefix, has a record of its own, so that an install
# elsewhere since leaves it as it was.
#
# A record is a plain file in the build tree, written anew and renamed into
# place: where root installs from a user's build tree, the user can still
# replace it, by an install of the user's own, and remove it, with the tree.
#
# A record is a line for each of the DESTDIR (empty where there is none) and
# the prefix, then a line for each file written there, with its SHA-256 as
# written, so that the uninstall can tell a file that has changed since: the
# files that CMake lists for its install manifest, named without DESTDIR, and
# those of an earlier install to the same place that this one did not write
# again. Then a line for each directory that an install to that place made,
# named without DESTDIR, which the uninstall removes once it is empty: the
# install directories (GREETING_INSTALL_DIRECTORIES, relative to the prefix or
# absolute) and those above them, up to the DESTDIR, that were not there
# before the install began.
#
# With GREETING_INSTALL_PREVIEW set to a file's path, as the uninstall sets it
# for a staged install of what this build would install, the record of that
# install alone is written there, and nothing else of the build tree changes.

# The record of a place is named after it, with the slashes that end a
# directory's name taken off.
set(record "destdir $ENV{DESTDIR}\nprefix ${CMAKE_INSTALL_PREFIX}\n")
string(REGEX REPLACE "/+\n" "\n" place "${record}")
string(SHA256 name "${place}")
string(SUBSTRING "${name}" 0 16 name)
set(path "${GREETING_INSTALL_RECORDS}/install_record_${name}.txt")
# Where the record was before 1.4.1, in a directory of its own.
set(old_path "${GREETING_INSTALL_RECORDS}/install_records/${name}.txt")

# The directories that this install may make, not there yet, each on a line
# "dir <path>" of GREETING_INSTALL_MADE, found before the first rule runs.
if(GREETING_INSTALL_STEP STREQUAL "check")
    if(NOT DEFINED GREETING_INSTALL_MADE)
        set(GREETING_INSTALL_MADE "")
    endif()
    foreach(directory IN LISTS GREETING_INSTALL_DIRECTORIES)
        if(NOT IS_ABSOLUTE "${directory}")
            set(directory "${CMAKE_INSTALL_PREFIX}/${directory}")
        endif()
        cmake_path(NORMAL_PATH directory)
        string(REGEX REPLACE "(.)/+$" "\\1" directory "${directory}")
        while(NOT directory STREQUAL "/" AND NOT IS_DIRECTORY "$ENV{DESTDIR}${directory}")
            string(FIND "${GREETING_INSTALL_MADE}" "dir ${directory}\n" known)
            if(known EQUAL -1)
                string(APPEND GREETING_INSTALL_MADE "dir ${directory}\n")
            endif()
            cmake_path(GET directory PARENT_PATH parent)
            if(parent STREQUAL directory)
                break()
            endif()
            set(directory "${parent}")
        endwhile()
    endforeach()
endif()

if(DEFINED GREETING_INSTALL_PREVIEW)
    if(GREETING_INSTALL_STEP STREQUAL "check")
        return()
    endif()
    set(path "${GREETING_INSTALL_PREVIEW}")
endif()

# An install whose record cannot be written would leave files that the
# uninstall knows nothing of: it stops before it installs any.
if(GREETING_INSTALL_STEP STREQUAL "check")
    file(REMOVE "${path}.new")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${path}.new"
                    RESULT_VARIABLE status ERROR_VARIABLE error)
    file(REMOVE "${path}.new")
    if(NOT status STREQUAL "0")
        string(STRIP "${error}" error)
        message(FATAL_ERROR "This install cannot write its record, ${path}, without which the "
                            "uninstall would not know what it installed (${error}). Install "
                            "as the user who owns the build tree. Nothing was installed.")
    endif()
    # CMake writes its install manifests in place, at the end, where an
    # install by root, say, may have left one that this user cannot write:
    # such a one goes now, to be written anew.
    foreach(manifest IN ITEMS install_manifest install_manifest_greeting_Runtime
                              install_manifest_greeting_Development)
        set(manifest "${GREETING_INSTALL_RECORDS}/${manifest}.txt")
        # EXISTS says false of a file that this user may not read, but a glob
        # of its directory lists it.
        string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${manifest}")
        file(GLOB found "${pattern}")
        if(found STREQUAL manifest)
            execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${manifest}"
                            RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
            if(NOT status STREQUAL "0")
                file(REMOVE "${manifest}")
            endif()
        endif()
    endforeach()
    return()
endif()

foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    file(SHA256 "$ENV{DESTDIR}${file}" sha256)
    string(APPEND record "file ${sha256} ${file}\n")
endforeach()
if(DEFINED GREETING_INSTALL_PREVIEW)
    file(WRITE "${path}" "${record}")
    return()
endif()
# The directories made by this install, those of them that are there now, and
# those of the earlier installs here, each once.
set(made "")
set(text "${GREETING_INSTALL_MADE}")
while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    string(SUBSTRING "${line}" 4 -1 directory)
    if(IS_DIRECTORY "$ENV{DESTDIR}${directory}")
        string(APPEND made "${line}\n")
    endif()
endwhile()

# The earlier record of this place, read line by line, without lists, which
# would take a ; or [ in a path as their own. The manifest is CMake's own
# list, so a lookup in it matches a path as its foreach above reads it.
set(earlier "")
if(EXISTS "${path}")
    set(earlier "${path}")
elseif(EXISTS "${old_path}")
    set(earlier "${old_path}")
endif()
if(earlier)
    file(READ "${earlier}" text)
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" 0 ${end} line)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${text}" ${end} -1 text)
        if(line MATCHES "^file [0-9a-f]+ (/.+)$")
            list(FIND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_MATCH_1}" written)
            if(written EQUAL -1)
                string(APPEND record "${line}\n")
            endif()
        elseif(line MATCHES "^dir /")
            string(FIND "${made}" "${line}\n" known)
            if(known EQUAL -1)
                string(APPEND made "${line}\n")
            endif()
        endif()
    endwhile()
endif()
string(APPEND record "${made}")

# Readable by every user, whatever the umask: root's record of an install
# from another user's build tree is for that user's uninstall to read too.
file(REMOVE "${path}.new")
file(WRITE "${path}.new" "${record}")
file(CHMOD "${path}.new" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME "${path}.new" "${path}")
file(REMOVE "${old_path}")
