# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the consumer with MESON and NINJA in WORK_DIR, finding LinePrinter by
# METHOD (pkg-config or cmake): through the .pc file in PC_DIR alone, or in
# the CMake prefix path PREFIX_PATH. Then it checks that the only include
# directory that holds a LinePrinter header is INCLUDE_DIR, and the program.
# Where pkg-config cannot get the flags right, the test says so and is
# skipped.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

if(METHOD STREQUAL "pkg-config")
    meson_cannot_use_pkg_config(reason "${PC_DIR}")
    skip_for(reason)
endif()

meson_environment()
file(REMOVE_RECURSE "${WORK_DIR}")
greeting_run(COMMAND "${MESON}" setup "${WORK_DIR}" "${SOURCE_DIR}" "-Dmethod=${METHOD}"
            "-Dcmake_prefix_path=${PREFIX_PATH}")
greeting_run(COMMAND "${MESON}" compile -C "${WORK_DIR}")

file(READ "${WORK_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON directory GET "${commands}" ${index} directory)
    string(JSON command GET "${commands}" ${index} command)
    separate_arguments(command UNIX_COMMAND "${command}")
    set(found "")
    foreach(argument IN LISTS command)
        if(argument MATCHES "^-(I|isystem)(.+)$")
            file(REAL_PATH "${CMAKE_MATCH_2}" include_dir BASE_DIRECTORY "${directory}")
            if(EXISTS "${include_dir}/LinePrinter")
                list(APPEND found "${include_dir}")
            endif()
        endif()
    endforeach()
    file(REAL_PATH "${INCLUDE_DIR}" expected)
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "expected the compile to find LinePrinter in [${expected}], found "
                            "it in [${found}] (the package's include directory, "
                            "LINEPRINTER_INCLUDEDIR in cmake/Install.cmake):\n${command}")
    endif()
endforeach()

check_consumer_program("${WORK_DIR}/greeting${EXECUTABLE_SUFFIX}")
