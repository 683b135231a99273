# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures this project from SOURCE_DIR in a build tree under WORK_DIR whose
# path holds a ";", which CMake cannot handle in a path: configuring must stop
# at once and say why.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/semi;colon")
time_left(deadline)
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" ${build_options}
                INPUT_FILE /dev/null TIMEOUT ${deadline}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "\n  " " " output "${output}")
if(status STREQUAL "0" OR NOT output MATCHES "holds a \";\", which CMake cannot handle")
    message(FATAL_ERROR "Configured in [${build}], it did not say why it cannot:\n${output}")
endif()
