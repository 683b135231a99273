# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Holds the tree to its recipe for adding a system (HACKING.md), run from the
# tree's top by .ci/run. It fails, naming each gap, unless:
# - every toolchain file in cmake/toolchains that names a system
#   (CMAKE_SYSTEM_NAME) is the toolchain file of one configure preset, which
#   has a build and a test preset of the same name;
# - every toolchain file that a preset names is there;
# - each of those presets names the Debian packages that its suite needs;
# - BUILDING.md has a row of its table of systems for each, names each in its
#   table of presets, and names each of its packages in its install line.

cmake_minimum_required(VERSION 3.21)

set(gaps "")
macro(gap)
    string(CONCAT text ${ARGN})
    list(APPEND gaps "${text}")
endmacro()

# The names of the presets of the kind given (configurePresets and so on).
function(preset_names out kind)
    set(names "")
    string(JSON count LENGTH "${presets}" ${kind})
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${presets}" ${kind} ${index} name)
        list(APPEND names "${name}")
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/systems.cmake")
file(READ CMakePresets.json presets)
preset_names(build_presets buildPresets)
preset_names(test_presets testPresets)
system_lines(systems)
set(cross "")

foreach(system IN LISTS systems)
    string(REPLACE "|" ";" system "${system}")
    list(GET system 0 name)
    list(GET system 1 file)
    list(GET system 3 packages_of_${name})
    if(NOT EXISTS "${file}")
        gap("the preset ${name} names ${file}, which is not there")
    endif()
    if(DEFINED preset_of_${file})
        gap("${file} is the toolchain file of the presets ${preset_of_${file}} and ${name}")
    endif()
    set(preset_of_${file} ${name})
    list(APPEND cross ${name})
    foreach(kind build test)
        if(NOT name IN_LIST ${kind}_presets)
            gap("the preset ${name} has no ${kind} preset of its name")
        endif()
    endforeach()
    if(packages_of_${name} STREQUAL "")
        gap("the preset ${name} names no Debian packages (its vendor field greeting/ci packages)")
    endif()
endforeach()

# The toolchain files that git knows, of which those that name a system.
execute_process(COMMAND git -c safe.directory=* ls-files --cached --others --exclude-standard -- cmake/toolchains
                OUTPUT_VARIABLE files RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "git ls-files ended with [${status}]")
endif()
string(REPLACE "\n" ";" files "${files}")
foreach(file IN LISTS files)
    if(file STREQUAL "")
        continue()
    endif()
    file(STRINGS "${file}" names_system REGEX "set\\(CMAKE_SYSTEM_NAME ")
    if(names_system AND NOT DEFINED preset_of_${file})
        gap("${file} is the toolchain file of no configure preset")
    endif()
endforeach()

file(READ BUILDING.md building)
# The table of presets: the rows after its heading row, up to the first line
# that is not one.
string(FIND "${building}" "\n| preset | what |\n" start)
if(start EQUAL -1)
    gap("BUILDING.md has no table of presets, headed | preset | what |")
    set(presets_table "")
else()
    string(SUBSTRING "${building}" ${start} -1 presets_table)
    string(REGEX MATCH "^\n(\\|[^\n]*\n)+" presets_table "${presets_table}")
endif()
string(REGEX MATCH "\napt-get install [^\n]*" install_line "${building}")
string(REPLACE " " ";" installed "${install_line}")
foreach(name IN LISTS cross)
    string(FIND "${building}" "\n| `${name}` |" row)
    if(row EQUAL -1)
        gap("BUILDING.md has no row for ${name} in its table of systems")
    endif()
    string(FIND "${presets_table}" "`${name}`" named)
    if(named EQUAL -1)
        gap("BUILDING.md's table of presets does not name ${name}")
    endif()
    string(REPLACE " " ";" packages "${packages_of_${name}}")
    foreach(package IN LISTS packages)
        if(NOT package IN_LIST installed)
            gap("BUILDING.md's install line does not name ${package}, which ${name} needs")
        endif()
    endforeach()
endforeach()

if(gaps)
    list(JOIN gaps "\n  " gaps)
    message(FATAL_ERROR "A system is not added as HACKING.md says:\n  ${gaps}")
endif()

message(STATUS "Every system has its presets and packages, its row in BUILDING.md "
               "and its place in BUILDING.md's table of presets")
