# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Follows the README (README.md, the file README) through an install and its
# removal, in WORK_DIR, with a build tree at build/release configured from
# SOURCE_DIR, with its uninstall command run from WORK_DIR as the README
# gives it. The install's prefix and DESTDIR hold a blank, a quote and a
# letter outside ASCII. CASE says which:
# - installed: a whole install, with the program, is removed; files planted
#   beside it stay, and so do the directories that it shares with others,
#   while its own go where they are empty; a second uninstall has nothing to
#   do;
# - staged: a staged install is removed under its own DESTDIR alone; without
#   it, or under another, the uninstall refuses and removes nothing, not even
#   the files of the real install under the same prefix;
# - foreign: a record that names a file outside the install's directories is
#   refused, and nothing is removed;
# - component: an install of the library alone is removed, and a tree never
#   installed has nothing to uninstall;
# - changed: a file changed since the install is left, and named, and one
#   that is gone already is no error.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

set(build "${WORK_DIR}/build/release")
set(prefix "${WORK_DIR}/my prefix 'Zoë'")
set(stage "${WORK_DIR}/st age")
set(record "${build}/install_record.txt")

# The files that the last install from the build tree wrote, named without
# DESTDIR, as its record lists them, each of which must be there, under
# DESTDIR where one is given.
function(installed_files out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTDIR" "")
    file(READ "${record}" text)
    string(REGEX MATCHALL "\nfile [0-9a-f]+ [^\n]+" lines "${text}")
    list(TRANSFORM lines REPLACE "^\nfile [0-9a-f]+ " "")
    if(lines STREQUAL "")
        message(FATAL_ERROR "the install recorded no file: [${text}]")
    endif()
    foreach(file IN LISTS lines)
        if(NOT EXISTS "${arg_DESTDIR}${file}")
            message(FATAL_ERROR "the install recorded ${file}, which is not there")
        endif()
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Installs from the build tree into the prefix, under the DESTDIR given ("":
# none), with the further arguments of cmake --install.
function(install_into destdir)
    set(ENV{DESTDIR} "${destdir}")
    run(COMMAND "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}" --prefix "${prefix}"
                ${ARGN})
    unset(ENV{DESTDIR})
endfunction()

# Runs the README's uninstall command under the DESTDIR given ("": none), and
# stores whether it succeeded in succeeded and what it said in said. CMake
# before 3.31 makes no target in a build tree whose path holds a #, and there
# the command is the one that BUILDING.md gives in its place.
function(uninstall destdir succeeded said)
    readme_block(command "it removes what the last install from `build/release` wrote:")
    string(STRIP "${command}" command)
    set(command sh -c "${command}")
    string(FIND "${WORK_DIR}" "#" hash)
    if(NOT hash EQUAL -1 AND CMAKE_VERSION VERSION_LESS 3.31)
        set(command "${CMAKE_COMMAND}" -P build/release/uninstall.cmake)
    endif()
    if(NOT destdir STREQUAL "")
        set(ENV{DESTDIR} "${destdir}")
    endif()
    time_left(deadline)
    execute_process(COMMAND ${command} WORKING_DIRECTORY "${WORK_DIR}"
                    INPUT_FILE /dev/null TIMEOUT ${deadline}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    unset(ENV{DESTDIR})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(${said} "${output}" PARENT_SCOPE)
    if(status STREQUAL "0")
        set(${succeeded} TRUE PARENT_SCOPE)
    else()
        set(${succeeded} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Uninstalls as above, and fails unless it succeeded.
function(uninstall_succeeds destdir said)
    uninstall("${destdir}" succeeded output)
    if(NOT succeeded)
        message(FATAL_ERROR "the README's uninstall failed: ${output}")
    endif()
    set(${said} "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the text given holds the words given.
function(expect_said text words)
    string(FIND "${text}" "${words}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the uninstall did not say [${words}]: ${text}")
    endif()
endfunction()

# Uninstalls as above, and fails unless it refused, saying the words given
# and that it removed nothing.
function(uninstall_refuses destdir why)
    uninstall("${destdir}" succeeded output)
    if(succeeded)
        message(FATAL_ERROR "the README's uninstall under DESTDIR [${destdir}] did not refuse: "
                            "${output}")
    endif()
    expect_said("${output}" "${why}")
    expect_said("${output}" "Nothing was removed")
endfunction()

# Fails unless each of the paths given exists, or, after GONE, does not.
function(expect_there)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "GONE")
    foreach(path IN LISTS arg_UNPARSED_ARGUMENTS)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${path} is gone, which the uninstall had to leave")
        endif()
    endforeach()
    foreach(path IN LISTS arg_GONE)
        if(EXISTS "${path}")
            message(FATAL_ERROR "${path} is still there, which the uninstall had to remove")
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(options -DBUILD_TESTING=OFF -DGREETING_BUILD_PROGRAM=OFF)
if(CASE STREQUAL "installed")
    set(options -DBUILD_TESTING=OFF)
endif()
configure_project("${SOURCE_DIR}" "${build}" ${options})
run(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config "${CONFIG}")

if(CASE STREQUAL "installed")
    install_into("")
    installed_files(installed)
    list(FIND installed "${prefix}/bin/greeting${EXECUTABLE_SUFFIX}" program)
    if(program EQUAL -1)
        message(FATAL_ERROR "the install wrote [${installed}], without the program")
    endif()
    set(shared "${prefix}/bin" "${prefix}/share/man/man1" "${prefix}/share/pkgconfig")
    set(own "${prefix}/include/LinePrinter" "${prefix}/share/cmake/LinePrinter"
        "${prefix}/share/doc/greeting")
    set(planted "${prefix}/bin/other" "${prefix}/share/pkgconfig/other.pc"
        "${prefix}/share/doc/LinePrinter/NOTES")
    foreach(file IN LISTS planted)
        file(WRITE "${file}" "another's\n")
    endforeach()
    uninstall_succeeds("" said)
    expect_there(${planted} ${shared} "${prefix}/share/doc/LinePrinter" GONE ${installed} ${own}
                 "${record}")
    uninstall_succeeds("" said)
    expect_said("${said}" "Nothing to uninstall")
elseif(CASE STREQUAL "staged")
    install_into("")
    installed_files(real)
    install_into("${stage}")
    installed_files(staged DESTDIR "${stage}")
    list(TRANSFORM staged PREPEND "${stage}")
    uninstall_refuses("" "was staged with DESTDIR=${stage}: give the same DESTDIR")
    uninstall_refuses("${WORK_DIR}/other" "not DESTDIR=${WORK_DIR}/other")
    expect_there(${real} ${staged})
    uninstall_succeeds("${stage}/" said)
    expect_there(${real} GONE ${staged})
elseif(CASE STREQUAL "foreign")
    install_into("")
    installed_files(installed)
    set(outside "${WORK_DIR}/outside.txt")
    file(WRITE "${outside}" "another's\n")
    file(SHA256 "${outside}" hash)
    file(APPEND "${record}" "file ${hash} ${outside}\n")
    uninstall_refuses("" "names ${outside}, which this build tree's install rules do not write")
    expect_there(${installed} "${outside}")
elseif(CASE STREQUAL "component")
    uninstall_succeeds("" said)
    expect_said("${said}" "Nothing to uninstall")
    install_into("" --component greeting_Development)
    installed_files(installed)
    list(FIND installed "${prefix}/include/LinePrinter/LinePrinter" header)
    if(header EQUAL -1)
        message(FATAL_ERROR "the install wrote [${installed}], without the header")
    endif()
    uninstall_succeeds("" said)
    expect_there(GONE ${installed} "${prefix}/include/LinePrinter")
elseif(CASE STREQUAL "changed")
    install_into("")
    installed_files(installed)
    set(changed "${prefix}/share/pkgconfig/LinePrinter.pc")
    set(gone "${prefix}/include/LinePrinter/LinePrinter")
    file(APPEND "${changed}" "# edited since\n")
    file(REMOVE "${gone}")
    list(REMOVE_ITEM installed "${changed}" "${gone}")
    uninstall_succeeds("" said)
    expect_there("${changed}" GONE ${installed})
    expect_said("${said}" "Left, as it has changed since the install: ${changed}")
else()
    message(FATAL_ERROR "CASE is [${CASE}], not one of this script's")
endif()
