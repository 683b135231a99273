# Builds the consumer with the compiler alone, at exactly C++11 with warnings as
# errors, with the flags that pkg-config gives for the LinePrinter.pc in
# PC_DIR and the link options in LINK_OPTIONS, and checks the program. The
# include directory must be INCLUDE_DIR.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

# pkg-config sees this .pc file and no other.
set(ENV{PKG_CONFIG_LIBDIR} "${PC_DIR}")

run(COMMAND "${PKG_CONFIG}" --modversion LinePrinter OUTPUT version)
if(NOT version STREQUAL "${VERSION}\n")
    message(FATAL_ERROR "pkg-config says version [${version}], not ${VERSION}")
endif()

run(COMMAND "${PKG_CONFIG}" --cflags --libs LinePrinter OUTPUT flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
if(NOT flags MATCHES "^-I([^;]*)$")
    message(FATAL_ERROR "pkg-config gives [${flags}], not one include directory")
endif()
expect_same_path("pkg-config's include directory" "${CMAKE_MATCH_1}" "${INCLUDE_DIR}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(program "${WORK_DIR}/greeting${EXECUTABLE_SUFFIX}")
run(COMMAND "${CXX}" -std=c++11 -Wall -Wextra -Wpedantic -pedantic-errors -Werror ${flags}
            "${SOURCE_DIR}/main.cpp" "${SOURCE_DIR}/other.cpp" ${LINK_OPTIONS} -o "${program}")
check_consumer_program("${program}")
