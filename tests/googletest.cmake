# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Chooses GoogleTest for the target, for tests/CMakeLists.txt: an installed
# one where it links into this build, and otherwise Debian's googletest
# sources, built here without our warnings as errors. The link check keeps
# out one that is not for this build: the build machine's own in a cross
# build, or one built against another C++ library than this build's
# (libstdc++ for a libc++ build). Where there is neither, GTest::gtest_main
# is not defined.
add_subdirectory(installed_googletest)
if(GREETING_INSTALLED_GOOGLETEST_LINKS)
    find_package(GTest)
else()
    set(GREETING_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest's sources, built where no installed GoogleTest links into this build")
    if(EXISTS "${GREETING_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
        set(INSTALL_GTEST OFF)
        set(BUILD_GMOCK OFF)
        # Its Python scripts are not needed here; nor is its search for Python.
        set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
        # Older sources ask for the policies of a CMake older than 3.10, of
        # which CMake 3.31 and newer warn: theirs, not ours, so deprecation
        # warnings are off while they are read, and as they were after. CMake
        # takes that switch from the cache alone.
        if(DEFINED CACHE{CMAKE_WARN_DEPRECATED})
            set(warn_deprecated "$CACHE{CMAKE_WARN_DEPRECATED}")
        endif()
        set(CMAKE_WARN_DEPRECATED OFF CACHE BOOL "" FORCE)
        add_subdirectory("${GREETING_GOOGLETEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
        if(DEFINED warn_deprecated)
            set(CMAKE_WARN_DEPRECATED "${warn_deprecated}" CACHE BOOL "" FORCE)
        else()
            unset(CMAKE_WARN_DEPRECATED CACHE)
        endif()
        set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
        # Linked into our position-independent programs, it must be so too,
        # where the compiler's default is not (Debian's for alpha, say).
        if(GREETING_PIE)
            set_target_properties(gtest gtest_main PROPERTIES POSITION_INDEPENDENT_CODE ON)
        endif()
        message(STATUS "greeting: the tests build GoogleTest from "
                       "${GREETING_GOOGLETEST_SOURCE_DIR}")
    endif()
endif()
