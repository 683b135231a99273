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
# - CMakePresets.json and BUILDING.md hold what .ci/systems.cmake writes
#   from the systems, as it writes it now.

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
written_texts("${presets}" "${building}" written_presets written_building)
foreach(file IN ITEMS CMakePresets.json BUILDING.md)
    string(REGEX REPLACE "[.].*" "" kind "${file}")
    string(TOLOWER "${kind}" kind)
    if(kind STREQUAL "cmakepresets")
        set(kind presets)
    endif()
    if(NOT written_${kind} STREQUAL ${kind})
        gap("${file} is not as .ci/systems.cmake writes it from the systems: run "
            "cmake -DWRITE=ON -P .ci/systems.cmake, and commit what it changed")
    endif()
endforeach()

if(gaps)
    list(JOIN gaps "\n  " gaps)
    message(FATAL_ERROR "A system is not added as HACKING.md says:\n  ${gaps}")
endif()

message(STATUS "Every system has its presets and packages, and what is written from them "
               "is up to date")
