# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the smallest project that README.md (README) shows, from the text of
# its files there, and runs it with the README's commands as they stand, each
# through the shell in WORK_DIR, as a user pastes them: what the last one
# writes must be what the README says that it writes. BUILD_WITH says how:
# cmake, with myapp/CMakeLists.txt, against the LinePrinter found in
# PREFIX_PATH, which must be the package in EXPECTED_PACKAGE_DIR; or meson,
# with myapp/meson.build, against the LinePrinter.pc in PC_DIR, which
# PKG_CONFIG reads. The prefix is given as the README says to give another
# one.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
if(BUILD_WITH STREQUAL "meson")
    set(files meson.build main.cpp)
    string(CONCAT label "Built and run from the directory that holds `myapp` (with\n"
                        "`-Dpkg_config_path=<prefix>/share/pkgconfig` after `setup` for "
                        "another\nprefix):")
else()
    set(files CMakeLists.txt main.cpp)
    string(CONCAT label "Built and run from the directory that holds `myapp`, with the "
                        "library\ninstalled under `/usr/local` as above:")
endif()
foreach(file IN LISTS files)
    readme_block(text "`myapp/${file}`:")
    file(WRITE "${WORK_DIR}/myapp/${file}" "${text}")
endforeach()

# The words given, quoted for the shell.
function(shell_quote out text)
    string(REPLACE "'" "'\\''" text "${text}")
    set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

if(BUILD_WITH STREQUAL "meson")
    meson_cannot_use_pkg_config(reason "${PC_DIR}")
    skip_for(reason)
    # Meson and pkg-config as this build found them, and no other .pc file.
    meson_environment()
    shell_quote(option "-Dpkg_config_path=${PC_DIR}")
    set(first "meson setup" "meson setup ${option}")
else()
    # The README's commands as a user runs them, with this machine's own
    # compiler.
    user_environment()
    find_program(ninja NAMES ninja ninja-build NO_CACHE)
    if(NOT ninja)
        set(reason "the README's commands build with Ninja, which was not found")
        skip_for(reason)
    endif()
    shell_quote(option "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}")
    set(first "cmake -S myapp -B myapp/build" "cmake -S myapp -B myapp/build ${option}")
endif()

# The commands, each line after "$ ", and what the last one writes, the lines
# without one.
readme_block(block "${label}")
string(REGEX MATCHALL "[^\n]*\n" lines "${block}")
set(commands "")
set(expected "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[$] (.*)\n$")
        list(APPEND commands "${CMAKE_MATCH_1}")
    else()
        string(APPEND expected "${line}")
    endif()
endforeach()
list(LENGTH commands count)
if(count LESS 2)
    message(FATAL_ERROR "the README gives no commands after [${label}]: [${block}]")
endif()
list(GET commands 0 command)
list(GET first 0 start)
string(FIND "${command}" "${start}" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the README's first command [${command}] does not start with [${start}]")
endif()
list(GET first 1 with_prefix)
string(REPLACE "${start}" "${with_prefix}" command "${command}")
list(REMOVE_AT commands 0)
list(PREPEND commands "${command}")

shell_quote(here "${WORK_DIR}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET commands ${index} command)
    if(index EQUAL last)
        run(PROGRAM COMMAND sh -c "cd ${here} && ${command}" OUTPUT output)
    else()
        run(COMMAND sh -c "cd ${here} && ${command}")
    endif()
endforeach()
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the README's project wrote [${output}], not [${expected}]")
endif()
if(NOT BUILD_WITH STREQUAL "meson")
    file(READ "${WORK_DIR}/myapp/build/CMakeCache.txt" cache)
    string(REGEX MATCH "\nLinePrinter_DIR:[A-Z]*=([^\n]*)" found "${cache}")
    set(found "${CMAKE_MATCH_1}")
    expect_same_path("the package that the README's project found" "${found}"
                     "${EXPECTED_PACKAGE_DIR}")
endif()
