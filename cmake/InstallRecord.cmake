# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Run by an install, after its rules: records where this install wrote and
# what, for cmake/Uninstall.cmake, in the directory GREETING_INSTALL_RECORDS.
# Each place that a build tree installs into, a DESTDIR and a prefix, has a
# record of its own, so that an install elsewhere since leaves it as it was.
# A record is a line for each of the DESTDIR (empty where there is none) and
# the prefix, then a line for each file written there, with its SHA-256 as
# written, so that the uninstall can tell a file that has changed since: the
# files that CMake lists for its install manifest, named without DESTDIR, and
# those of an earlier install to the same place that this one did not write
# again.

# The record of a place is named after it, with the slashes that end a
# directory's name taken off.
set(record "destdir $ENV{DESTDIR}\nprefix ${CMAKE_INSTALL_PREFIX}\n")
string(REGEX REPLACE "/+\n" "\n" place "${record}")
string(SHA256 name "${place}")
string(SUBSTRING "${name}" 0 16 name)
set(path "${GREETING_INSTALL_RECORDS}/${name}.txt")

foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    file(SHA256 "$ENV{DESTDIR}${file}" sha256)
    string(APPEND record "file ${sha256} ${file}\n")
endforeach()

# The earlier record of this place, read line by line, without lists, which
# would take a ; or [ in a path as their own. The manifest is CMake's own
# list, so a lookup in it matches a path as its foreach above reads it.
if(EXISTS "${path}")
    file(READ "${path}" text)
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
        endif()
    endwhile()
endif()

file(WRITE "${path}.new" "${record}")
file(RENAME "${path}.new" "${path}")
