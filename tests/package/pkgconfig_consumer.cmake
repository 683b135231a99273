# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the consumer with the compiler alone, at exactly C++11 with warnings as
# errors, with the flags that pkg-config gives for the LinePrinter.pc in
# PC_DIR, and checks the program. The include directory must be INCLUDE_DIR.
# It is built twice: with the flags read as pkg-config writes them (blanks
# part them; quotes and backslashes escape), then with them given through a
# shell, as make gives them, where pkg-config has escaped for a shell all
# that one would read as its own. Where pkg-config cannot get the flags right,
# or leaves them unfit for a shell, the test says so and is skipped.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

pkg_config_cannot_name(reason "${PC_DIR}")
skip_for(reason)

# pkg-config sees this .pc file and no other.
set(ENV{PKG_CONFIG_LIBDIR} "${PC_DIR}")

greeting_run(COMMAND "${PKG_CONFIG}" --modversion LinePrinter OUTPUT version)
if(NOT version STREQUAL "${VERSION}\n")
    message(FATAL_ERROR "expected pkg-config to say version ${VERSION}, found [${version}] "
                        "(Version in cmake/LinePrinter.pc.in)")
endif()

greeting_run(COMMAND "${PKG_CONFIG}" --cflags --libs LinePrinter OUTPUT given)
string(STRIP "${given}" given)
separate_arguments(flags UNIX_COMMAND "${given}")
if(NOT flags MATCHES "^-I([^;]*)$")
    message(FATAL_ERROR "expected pkg-config to give one include directory, found [${given}] "
                        "(Cflags in cmake/LinePrinter.pc.in, and pc_path in "
                        "cmake/Install.cmake)")
endif()
expect_same_path("pkg-config's include directory" "${CMAKE_MATCH_1}" "${INCLUDE_DIR}"
                 "LINEPRINTER_PC_PREFIX and LINEPRINTER_PC_INCLUDEDIR in cmake/Install.cmake")

separate_arguments(compile UNIX_COMMAND "${CXX_FLAGS}")
list(APPEND compile -std=c++11 -Wall -Wextra -Wpedantic -pedantic-errors -Werror)
separate_arguments(link UNIX_COMMAND "${LINK_FLAGS}")
set(sources "${SOURCE_DIR}/main.cpp" "${SOURCE_DIR}/other.cpp")
set(program "${WORK_DIR}/greeting${EXECUTABLE_SUFFIX}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
greeting_run(COMMAND "${CXX}" ${compile} ${flags} ${sources} ${link} -o "${program}")
check_consumer_program("${program}")

if(given MATCHES "(^|[^\\])[$`()]")
    # The flags themselves need not be UTF-8, so the directory is named.
    string(CONCAT reason "pkg-config leaves a $, ( or ) unescaped in its flags for "
           "[${INCLUDE_DIR}], which a shell would read as its own")
    skip_for(reason)
endif()
# The command line for the shell: every word quoted but pkg-config's flags,
# which it has escaped for a shell itself.
set(command "")
foreach(word IN ITEMS "${CXX}" ${compile} "<flags>" ${sources} ${link} -o "${program}")
    if(word STREQUAL "<flags>")
        string(APPEND command " ${given}")
    else()
        string(REPLACE "'" "'\\''" word "${word}")
        string(APPEND command " '${word}'")
    endif()
endforeach()
file(REMOVE "${program}")
greeting_run(COMMAND sh -c "${command}")
check_consumer_program("${program}")
