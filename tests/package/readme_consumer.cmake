# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the smallest project that README.md (README) shows, from the text of
# its files there, and runs it: it must say what the README says it says.
# BUILD_WITH says how: cmake, with myapp/CMakeLists.txt, against the
# LinePrinter found in PREFIX_PATH; or meson, with myapp/meson.build, MESON
# and NINJA, against the LinePrinter.pc in PC_DIR, which PKG_CONFIG reads.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
if(BUILD_WITH STREQUAL "meson")
    set(files meson.build main.cpp)
else()
    set(files CMakeLists.txt main.cpp)
endif()
foreach(file IN LISTS files)
    readme_block(text "`myapp/${file}`:")
    file(WRITE "${WORK_DIR}/myapp/${file}" "${text}")
endforeach()

if(BUILD_WITH STREQUAL "meson")
    meson_cannot_use_pkg_config(reason "${PC_DIR}")
    skip_for(reason)
    meson_environment()
    run(COMMAND "${MESON}" setup "${WORK_DIR}/build" "${WORK_DIR}/myapp")
    run(COMMAND "${MESON}" compile -C "${WORK_DIR}/build")
    set(program "${WORK_DIR}/build/myapp${EXECUTABLE_SUFFIX}")
else()
    configure_project("${WORK_DIR}/myapp" "${WORK_DIR}/build" "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}"
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
    run(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --config "${CONFIG}")
    set(program "${WORK_DIR}/build/myapp${EXECUTABLE_SUFFIX}")
    if(MULTI_CONFIG)
        set(program "${WORK_DIR}/build/${CONFIG}/myapp${EXECUTABLE_SUFFIX}")
    endif()
endif()
run_target_program(output "${program}")
if(NOT output STREQUAL "Hello from myapp\n")
    message(FATAL_ERROR "the README's project wrote [${output}]")
endif()
