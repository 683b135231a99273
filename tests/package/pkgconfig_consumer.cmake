# Builds the consumer with the compiler alone, with the flags that pkg-config
# gives for the LinePrinter installed in PREFIX, and checks the program.

set(ENV{PKG_CONFIG_LIBDIR} "${PREFIX}/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

execute_process(COMMAND "${PKG_CONFIG}" --modversion LinePrinter
    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT version STREQUAL VERSION)
    message(FATAL_ERROR "pkg-config says version [${version}], not ${VERSION}")
endif()

execute_process(COMMAND "${PKG_CONFIG}" --cflags LinePrinter
    OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(cflags UNIX_COMMAND "${cflags}")
set(PROGRAM "${BUILD_DIR}/greeting")
file(MAKE_DIRECTORY "${BUILD_DIR}")
execute_process(
    COMMAND "${CXX}" -std=c++14 -Wall -Wextra -Wpedantic -Werror ${cflags}
            "${SOURCE_DIR}/main.cpp" "${SOURCE_DIR}/other.cpp" -o "${PROGRAM}"
    COMMAND_ERROR_IS_FATAL ANY)

include("${CMAKE_CURRENT_LIST_DIR}/check_consumer.cmake")
