# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures the consumer project from SOURCE_DIR in WORK_DIR with the cache
# options in the list OPTIONS, builds it, and checks its install and its
# output.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

# The consumer must find a LinePrinter through the paths it is given, never
# through a package registry.
configure_project("${SOURCE_DIR}" "${WORK_DIR}" ${OPTIONS}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
greeting_run(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --config "${CONFIG}")

# Its install must hold its own program and nothing of the library's project.
set(prefix "${WORK_DIR}/installed")
greeting_run(COMMAND "${CMAKE_COMMAND}" --install "${WORK_DIR}" --config "${CONFIG}" --prefix "${prefix}")
list_files(installed "${prefix}")
set(program "bin/greeting${EXECUTABLE_SUFFIX}")
if(NOT installed STREQUAL program)
    message(FATAL_ERROR "expected the consumer's install to hold ${program} alone, found "
                        "[${installed}] (GREETING_INSTALL in CMakeLists.txt, off when embedded)")
endif()

check_consumer_program("${prefix}/${program}")
