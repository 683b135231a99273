# Checks a built consumer program: given INSTALL_FROM, a build directory, it
# installs that build and checks that the install holds the consumer's own
# program and nothing else; given PROGRAM, it takes that program as it is.
# The program must exit with 0 having written exactly its two lines.

if(DEFINED INSTALL_FROM)
    set(prefix "${INSTALL_FROM}/installed")
    file(REMOVE_RECURSE "${prefix}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${INSTALL_FROM}" --prefix "${prefix}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
    if(NOT installed STREQUAL "bin/greeting")
        message(FATAL_ERROR "the consumer's install holds [${installed}], not just bin/greeting")
    endif()
    set(PROGRAM "${prefix}/bin/greeting")
endif()

execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE output)
set(expected "consumer: first unit\nconsumer: second unit\n")
if(NOT status STREQUAL "0" OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} ended with [${status}] and wrote [${output}]")
endif()
