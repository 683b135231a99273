# Configures the consumer project from SOURCE_DIR in a new, empty BUILD_DIR with
# GENERATOR and the cache options in the list OPTIONS, builds it, and checks
# its install and its output.

file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
                        ${OPTIONS}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" COMMAND_ERROR_IS_FATAL ANY)

set(INSTALL_FROM "${BUILD_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/check_consumer.cmake")
