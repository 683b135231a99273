# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0

# Sets out to why the C++20 module cannot be built with this CMake, generator
# and compiler, or to nothing where it can.
function(lineprinter_module_reason out)
    set(reason "")
    if(CMAKE_VERSION VERSION_LESS 3.28)
        set(reason "CMake ${CMAKE_VERSION} builds no C++ modules; 3.28 does")
    elseif(NOT CMAKE_GENERATOR MATCHES "^(Ninja|Ninja Multi-Config|Visual Studio 17 .*)$")
        set(reason "the ${CMAKE_GENERATOR} generator builds no C++ modules; Ninja does")
    elseif(NOT CMAKE_CXX_SCANDEP_SOURCE OR NOT "cxx_std_20" IN_LIST CMAKE_CXX_COMPILE_FEATURES)
        set(reason "CMake cannot scan ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}'s "
                   "sources for modules (GCC 14, and Clang 16 with clang-scan-deps, it can)")
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS)
        # CMake gives Clang its rule to scan whether it found the scanner or not.
        set(reason "CMake found no clang-scan-deps for ${CMAKE_CXX_COMPILER_ID} "
                   "${CMAKE_CXX_COMPILER_VERSION} (Debian's clang-tools has it)")
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
           AND "${PROJECT_SOURCE_DIR}${PROJECT_BINARY_DIR}" MATCHES "[^ -~]")
        # GCC's module mapper asks for each header by its path, and takes
        # none that holds a byte outside printable ASCII.
        set(reason "GCC's module mapper cannot take the path of the source or build tree, "
                   "which holds a character outside ASCII")
    elseif(CMAKE_CROSSCOMPILING AND NOT LINEPRINTER_MODULE STREQUAL "ON")
        # Not proven there: Debian 13's GCC 14 builds a program of it for
        # mips64el that crashes at start under qemu-user, where the same
        # program without the import runs.
        set(reason "a cross build has it only where LINEPRINTER_MODULE is ON")
    elseif(CMAKE_GENERATOR MATCHES "^Ninja")
        execute_process(COMMAND "${CMAKE_MAKE_PROGRAM}" --version OUTPUT_VARIABLE version
                        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR version VERSION_LESS 1.11)
            set(reason "Ninja ${version} builds no C++ modules; 1.11 does")
        endif()
    endif()
    string(CONCAT reason ${reason})
    # Compilers that scan may still fail on a module, with some flags or for
    # some targets (GCC 14 stops with an internal error under
    # -fsanitize=undefined; MinGW's GCC 16 defines the lock in each unit that
    # imports it): configuring builds a program of one to see.
    set(inputs "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
    if(reason STREQUAL "" AND NOT "$CACHE{LINEPRINTER_MODULE_CHECKED}" STREQUAL inputs)
        set(flags "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
            "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
            "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}"
            "-DLINEPRINTER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
        if(CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS)
            list(APPEND flags
                 "-DCMAKE_CXX_COMPILER_CLANG_SCAN_DEPS=${CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS}")
        endif()
        if(CMAKE_TOOLCHAIN_FILE)
            list(APPEND flags "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}")
        endif()
        if(NOT CMAKE_CONFIGURATION_TYPES)
            list(APPEND flags "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}")
        endif()
        message(CHECK_START "Building and running a program of the module LinePrinter")
        set(check "${PROJECT_BINARY_DIR}/CMakeFiles/module-check")
        try_compile(builds PROJECT module_check
                    SOURCE_DIR "${PROJECT_SOURCE_DIR}/cmake/module-check" BINARY_DIR "${check}"
                    CMAKE_FLAGS ${flags} OUTPUT_VARIABLE output)
        set(error "")
        if(NOT builds)
            string(REGEX MATCH "[^\n]*(error|multiple definition)[^\n]*" error "${output}")
        elseif(NOT CMAKE_CROSSCOMPILING OR (CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32))
            # And runs it, under the emulator where there is one (not wine,
            # which would make a prefix in the home first).
            foreach(place IN ITEMS "" /Debug /${CMAKE_TRY_COMPILE_CONFIGURATION})
                set(program "${check}${place}/check${CMAKE_EXECUTABLE_SUFFIX}")
                if(EXISTS "${program}")
                    break()
                endif()
            endforeach()
            execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} "${program}" TIMEOUT 60
                            RESULT_VARIABLE status OUTPUT_VARIABLE ran ERROR_VARIABLE ran)
            string(REPLACE "\r\n" "\n" ran "${ran}")
            if(NOT status STREQUAL "0" OR NOT ran STREQUAL "imported\nincluded\n")
                set(builds FALSE)
                string(STRIP "${ran}" ran)
                set(error "its program ended with [${status}], writing [${ran}]")
            endif()
        endif()
        if(builds)
            message(CHECK_PASS "done")
        else()
            message(CHECK_FAIL "failed")
        endif()
        set(LINEPRINTER_MODULE_CHECKED "${inputs}" CACHE INTERNAL
            "The compiler and flags that the module was tried with")
        set(LINEPRINTER_MODULE_BUILDS "${builds}" CACHE INTERNAL
            "Whether the compiler builds a program of the module")
        set(LINEPRINTER_MODULE_ERROR "${error}" CACHE INTERNAL "Why it does not")
    endif()
    if(reason STREQUAL "" AND NOT LINEPRINTER_MODULE_BUILDS)
        set(reason "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}'s program of the "
                   "module, with this build's flags, failed: ${LINEPRINTER_MODULE_ERROR}")
    endif()
    string(CONCAT reason ${reason})
    set(${out} "${reason}" PARENT_SCOPE)
endfunction()
