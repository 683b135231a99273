# Included by the MinGW toolchain after each project(): see there.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
