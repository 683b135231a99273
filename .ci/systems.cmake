# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The other systems, as CMakePresets.json says them: each configure preset
# with a toolchain file is one, and its vendor field "greeting/ci" holds the
# Debian packages that its suite needs besides the README's and googletest.
# Run from the tree's top, it prints a line for each system:
#   preset|toolchain file|display name|package package...
# with no packages where the preset names none, which the systems stage
# reports. check-systems.cmake includes it for system_lines().

cmake_minimum_required(VERSION 3.21)

# Sets out to the lines above, one list item each.
function(system_lines out)
    file(READ CMakePresets.json presets)
    set(lines "")
    string(JSON count LENGTH "${presets}" configurePresets)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON file ERROR_VARIABLE none GET "${presets}" configurePresets ${index} toolchainFile)
        if(none)
            continue()
        endif()
        string(REPLACE "\${sourceDir}/" "" file "${file}")
        string(JSON name GET "${presets}" configurePresets ${index} name)
        string(JSON shown GET "${presets}" configurePresets ${index} displayName)
        string(JSON list ERROR_VARIABLE none
               GET "${presets}" configurePresets ${index} vendor greeting/ci packages)
        set(packages "")
        if(NOT none)
            string(JSON length LENGTH "${list}")
            if(length GREATER 0)
                math(EXPR end "${length} - 1")
                foreach(item RANGE ${end})
                    string(JSON package GET "${list}" ${item})
                    string(APPEND packages " ${package}")
                endforeach()
            endif()
        endif()
        string(STRIP "${packages}" packages)
        list(APPEND lines "${name}|${file}|${shown}|${packages}")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    system_lines(lines)
    list(JOIN lines "\n" text)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}" RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "could not print the systems: [${status}]")
    endif()
endif()
