# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures this project from SOURCE_DIR in WORK_DIR with the cache options
# in the list OPTIONS, then once more from the cache alone, as a rebuild does.
# Each time it must decide as EXPECTED says:
# - tests: the tests are built;
# - none: there are no tests, and no tool that only they need was looked for;
# - note: there are no tests, and configuring said why, in words that match
#   NOTE;
# - error: configuring fails, naming GoogleTest.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
set(options ${build_options} ${OPTIONS})
foreach(pass IN ITEMS first second)
    greeting_run(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" ${options}
                 RESULT status OUTPUT output ERROR output)
    set(options "")
    set(registered "")
    if(EXISTS "${WORK_DIR}/tests/CTestTestfile.cmake")
        file(STRINGS "${WORK_DIR}/tests/CTestTestfile.cmake" registered REGEX "println_test")
    endif()
    set(failure "")
    if(EXPECTED STREQUAL "error")
        if(status STREQUAL "0" OR NOT output MATCHES "GoogleTest")
            set(failure "did not fail for want of GoogleTest")
        endif()
    elseif(NOT status STREQUAL "0")
        set(failure "failed")
    elseif(EXPECTED STREQUAL "tests")
        if(NOT registered)
            set(failure "left out the tests")
        endif()
    elseif(registered)
        set(failure "built the tests")
    elseif(EXPECTED STREQUAL "note" AND NOT output MATCHES "${NOTE}")
        set(failure "left out the tests without the note [${NOTE}]")
    elseif(EXPECTED STREQUAL "none")
        file(STRINGS "${WORK_DIR}/CMakeCache.txt" searched
             REGEX "^(GTest|GTEST|PKG_CONFIG|GROFF|MESON|NINJA)_")
        if(searched)
            set(failure "looked for the tools of the tests: ${searched}")
        endif()
    endif()
    if(failure)
        list(JOIN OPTIONS " " given)
        message(FATAL_ERROR
                "Configured with [${given}], the ${pass} time, expected it to decide "
                "[${EXPECTED}], found that it ${failure} (BUILD_TESTING and GREETING_TESTS in "
                "CMakeLists.txt):\n${output}")
    endif()
endforeach()
