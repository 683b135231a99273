# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The copies of the program's own words, and of the version, in SOURCE_DIR
# must say what their homes say, as .ci/copies.cmake, which writes them,
# reads both: the program's output is what PROGRAM (a build of the program
# for the target, run under EMULATOR where there is one) writes.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
include("${SOURCE_DIR}/.ci/copies.cmake")

run_target_program(output "${PROGRAM}")
stale_copies(stale "${SOURCE_DIR}" "${output}")
if(stale)
    message(FATAL_ERROR "These copies no longer say what their homes say:${stale}\n"
                        "${copies_command}, from the tree's top with the program built, "
                        "writes them (.ci/copies.cmake holds the rules).")
endif()
