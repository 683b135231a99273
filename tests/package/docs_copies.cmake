# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The copies of the program's own words, and of the version, must say what
# their homes say. The program's output is what PROGRAM (a build of the
# program for the target, run under EMULATOR where there is one) writes; its
# message on a failed write is main.cpp's; the version is VERSION, and its
# date the one that CHANGELOG.md gives it. SOURCE_DIR holds the copies:
# - README.md: the output after "$ greeting", and the message in its table
#   of exit statuses;
# - man/greeting.1.in: the output between .nf and .fi, the message after .B;
# - .ci/debian/tests/greeting: the output and the message that it expects;
# - .ci/debian/changelog: the version and the date of its first entry.
# The manual page's own date and version are written from their homes when
# the build is configured; the ManualPage test renders them.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

set(stale "")
macro(expect_copy what found expected)
    if(NOT "${found}" STREQUAL "${expected}")
        string(APPEND stale "\n  ${what} says [${found}], not [${expected}]")
    endif()
endmacro()

# The homes.
run_target_program(output "${PROGRAM}")
file(READ "${SOURCE_DIR}/main.cpp" main)
if(NOT main MATCHES "std::cerr << \"([^\"\\\\]*)\\\\n\"")
    message(FATAL_ERROR "main.cpp writes no message to std::cerr that this test can read")
endif()
set(message "${CMAKE_MATCH_1}")
file(READ "${SOURCE_DIR}/CHANGELOG.md" changelog)
string(REPLACE "." "[.]" version "${VERSION}")
if(NOT changelog MATCHES "\n## \\[${version}\\] - ([0-9]+-[0-9]+-[0-9]+)\n")
    message(FATAL_ERROR "CHANGELOG.md has no entry for ${VERSION}")
endif()
set(date "${CMAKE_MATCH_1}")

# README.md.
set(README "${SOURCE_DIR}/README.md")
readme_block(block "under the Boost Software License 1.0.")
string(REGEX REPLACE "^[$] greeting\n" "" block "${block}")
expect_copy("README.md's output of the program" "${block}" "${output}")
file(READ "${README}" readme)
string(REGEX MATCH "\n\\| 1 \\|[^\n]*" row "${readme}")
string(REGEX MATCH "`[^`]*`" quoted "${row}")
expect_copy("README.md's table of exit statuses" "${quoted}" "`${message}`")

# The manual page.
file(READ "${SOURCE_DIR}/man/greeting.1.in" page)
string(REGEX MATCH "\n[.]nf\n(.*)\n[.]fi\n" lines "${page}")
string(REPLACE "\\(aq" "'" lines "${CMAKE_MATCH_1}\n")
expect_copy("the manual page's output of the program" "${lines}" "${output}")
string(REGEX MATCH "standard error:\n[.]RS\n[.]PP\n[.]B ([^\n]*)\n" said "${page}")
expect_copy("the manual page's message" "${CMAKE_MATCH_1}" "${message}")

# The Debian packaging's test and its changelog.
file(READ "${SOURCE_DIR}/.ci/debian/tests/greeting" debian_test)
string(REPLACE "\n" "\\n" printed "${output}")
string(FIND "${debian_test}" "printf \"${printed}\" >expected" at)
if(at EQUAL -1)
    string(APPEND stale "\n  .ci/debian/tests/greeting expects no printf \"${printed}\"")
endif()
string(FIND "${debian_test}" "printf '${message}\\n' >expected" at)
if(at EQUAL -1)
    string(APPEND stale "\n  .ci/debian/tests/greeting expects no printf '${message}\\n'")
endif()
file(READ "${SOURCE_DIR}/.ci/debian/changelog" debian_changelog)
string(REGEX MATCH "^greeting [(][^)]*[)]" entry "${debian_changelog}")
expect_copy(".ci/debian/changelog's first version" "${entry}" "greeting (${VERSION})")
string(REGEX MATCH "\n -- [^\n]*" signed "${debian_changelog}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(signed MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    if(month LESS 10)
        set(month "0${month}")
    endif()
    expect_copy(".ci/debian/changelog's first date" "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}"
                "${date}")
else()
    string(APPEND stale "\n  .ci/debian/changelog's first entry has no date that this test can read")
endif()

if(stale)
    message(FATAL_ERROR "These copies no longer say what their homes say:${stale}")
endif()
