# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures this project from SOURCE_DIR in WORK_DIR with CMake's Makefiles,
# which build no C++ modules with any CMake: LINEPRINTER_MODULE at AUTO must
# leave the module out, saying why at the verbose log level alone; at ON,
# configuring must fail, saying why. The rule is CMakeLists.txt's, the
# reasons cmake/Module.cmake's.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

set(reason "")
find_program(make NAMES make gmake NO_CACHE)
string(FIND "${SOURCE_DIR}${WORK_DIR}" "#" hash)
if(NOT make)
    set(reason "CMake's Makefiles need make, which was not found")
elseif(NOT hash EQUAL -1)
    set(reason "CMake's Makefiles cannot take the # in the path")
endif()
skip_for(reason)
# The build's own compiler, flags and toolchain, with CMake's Makefiles.
list(FIND build_options -G at)
list(REMOVE_AT build_options ${at})
list(REMOVE_AT build_options ${at})
list(FILTER build_options EXCLUDE REGEX "^-DCMAKE_MAKE_PROGRAM=")
set(why "the C\\+\\+20 module LinePrinter::Module is left out: ")
set(refused "LINEPRINTER_MODULE is ON, but the C\\+\\+20 module cannot be built here: ")
foreach(case IN ITEMS AUTO AUTO_VERBOSE ON)
    file(REMOVE_RECURSE "${WORK_DIR}")
    set(options ${build_options} -G "Unix Makefiles" "-DCMAKE_MAKE_PROGRAM=${make}"
        -DBUILD_TESTING=OFF)
    if(case STREQUAL "AUTO_VERBOSE")
        list(APPEND options --log-level=VERBOSE)
    else()
        list(APPEND options -DLINEPRINTER_MODULE=${case})
    endif()
    greeting_run(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" ${options}
                 RESULT status OUTPUT output ERROR output)
    set(found "exit status ${status}, saying:\n${output}")
    if(case STREQUAL "ON" AND (status EQUAL 0 OR NOT output MATCHES "${refused}"))
        message(FATAL_ERROR "with LINEPRINTER_MODULE=ON and Makefiles, expected configuring to "
                            "fail saying [${refused}<why>], found ${found}")
    elseif(NOT case STREQUAL "ON" AND NOT status EQUAL 0)
        message(FATAL_ERROR "with LINEPRINTER_MODULE=AUTO and Makefiles, expected configuring "
                            "to work, found ${found}")
    elseif(case STREQUAL "AUTO_VERBOSE" AND NOT output MATCHES "${why}")
        message(FATAL_ERROR "at the verbose log level, expected configuring to say "
                            "[${why}<why>], found ${found}")
    elseif(case STREQUAL "AUTO" AND output MATCHES "${why}")
        message(FATAL_ERROR "at the default log level, expected configuring to say nothing of "
                            "the module, found ${found}")
    endif()
endforeach()
