# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures this project from SOURCE_DIR in a build tree under WORK_DIR whose
# path holds what CASE says, where configuring must stop at once and say why:
# - semicolon: a ";", which CMake cannot handle in a path;
# - hash: a "#", with CMake's Makefiles, which leave it for make to read as a
#   comment.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

if(CASE STREQUAL "semicolon")
    set(build "${WORK_DIR}/semi;colon")
    set(options ${build_options})
    string(CONCAT expected "holds a \";\", which CMake cannot handle")
elseif(CASE STREQUAL "hash")
    set(build "${WORK_DIR}/ha#sh")
    set(options -G "Unix Makefiles")
    string(CONCAT expected "holds a \"#\", which the Unix Makefiles generator cannot handle "
                           "in a path: configure a new build tree with -G Ninja")
else()
    message(FATAL_ERROR "CASE is [${CASE}], not one of this script's")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
greeting_run(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" ${options}
             RESULT status OUTPUT output ERROR output)
string(REGEX REPLACE "\n +" " " output "${output}")
string(FIND "${output}" "${expected}" at)
# At once: before project() looks for a compiler.
if(status STREQUAL "0" OR at EQUAL -1 OR output MATCHES "compiler identification")
    message(FATAL_ERROR "Configured in [${build}], expected it to stop at once, saying "
                        "[${expected}], found (the path checks at the top of CMakeLists.txt):"
                        "\n${output}")
endif()
