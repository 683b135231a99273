# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Run by each component's install twice, around its rules (cmake/Install.cmake
# sets record_step, record_component, record_tree, the build tree, and
# record_file and record_directories, relative to the prefix or absolute):
# begin notes which of its directories, and of those above them up to the
# prefix, are not there yet; write records in record_file each file that the
# rules wrote, with its SHA-256, and each directory that an install made. The
# record lies in the place, as what it names does, so that the build tree
# keeps no state; its paths are relative to the prefix (absolute only for an
# absolute install directory), and each component's is its own.

# A path of the record as it lies under DESTDIR.
function(record_path out path)
    if(NOT IS_ABSOLUTE "${path}")
        set(path "${CMAKE_INSTALL_PREFIX}/${path}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    set(${out} "$ENV{DESTDIR}${path}" PARENT_SCOPE)
endfunction()

if(record_step STREQUAL "begin")
    list(LENGTH CMAKE_INSTALL_MANIFEST_FILES record_start_${record_component})
    set(new "")
    foreach(directory IN LISTS record_directories)
        while(NOT directory MATCHES "^(/?|[A-Za-z]:/)$")
            record_path(path "${directory}")
            if(NOT IS_DIRECTORY "${path}")
                list(APPEND new "${directory}")
            endif()
            cmake_path(GET directory PARENT_PATH directory)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES new)
    set(record_new_${record_component} "${new}")
    # CMake writes its install manifest into the build tree at the end, where
    # an install by another user (root) may have left one that this user may
    # not write, but may remove, and does, so that it is written anew.
    set(manifest "${record_tree}/install_manifest.txt")
    if(CMAKE_INSTALL_COMPONENT)
        set(manifest "${record_tree}/install_manifest_${CMAKE_INSTALL_COMPONENT}.txt")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${manifest}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status STREQUAL "0")
        file(REMOVE "${manifest}")
    endif()
    return()
endif()

set(text "# What the install of ${record_component} wrote here, for greeting's uninstall\n")
list(LENGTH CMAKE_INSTALL_MANIFEST_FILES end)
math(EXPR count "${end} - ${record_start_${record_component}}")
list(SUBLIST CMAKE_INSTALL_MANIFEST_FILES ${record_start_${record_component}} ${count} files)
set(prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(NORMAL_PATH prefix)
string(REGEX REPLACE "/+$" "" prefix "${prefix}")
string(APPEND prefix "/")
foreach(file IN LISTS files)
    file(SHA256 "$ENV{DESTDIR}${file}" sha256)
    cmake_path(NORMAL_PATH file)
    string(FIND "${file}" "${prefix}" at)
    if(at EQUAL 0)
        string(LENGTH "${prefix}" length)
        string(SUBSTRING "${file}" ${length} -1 file)
    endif()
    string(APPEND text "file ${sha256} ${file}\n")
endforeach()
# The directories made now, and those that an earlier install here made.
record_path(record "${record_file}")
set(made "${record_new_${record_component}}")
if(EXISTS "${record}")
    file(STRINGS "${record}" earlier REGEX "^dir ")
    list(TRANSFORM earlier REPLACE "^dir " "")
    list(APPEND made ${earlier})
    list(REMOVE_DUPLICATES made)
endif()
foreach(directory IN LISTS made)
    record_path(path "${directory}")
    if(IS_DIRECTORY "${path}")
        string(APPEND text "dir ${directory}\n")
    endif()
endforeach()
# Readable by every user, whatever the umask, as the installed files are.
file(WRITE "${record}.new" "${text}")
file(CHMOD "${record}.new" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME "${record}.new" "${record}")

# The last line of an install says how to undo it, quoted for a shell: a
# whole install ends with the library's component.
function(quoted out word)
    string(REPLACE "'" "'\\''" word "${word}")
    set(${out} "'${word}'" PARENT_SCOPE)
endfunction()
if(record_component STREQUAL "greeting_Development" OR CMAKE_INSTALL_COMPONENT)
    quoted(script "${record_tree}/uninstall.cmake")
    quoted(place "${CMAKE_INSTALL_PREFIX}")
    set(command "cmake -P ${script} --prefix ${place}")
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        quoted(destdir "$ENV{DESTDIR}")
        set(command "DESTDIR=${destdir} ${command}")
    endif()
    message(STATUS "To undo this install: ${command}")
endif()
