# What the package test scripts share. They are given the way this project is
# built, so that they configure and build other projects the same way:
# GENERATOR, MAKE_PROGRAM, CXX (the C++ compiler), TOOLCHAIN (the toolchain
# file of a cross build), CONFIG (the configuration under test), MULTI_CONFIG
# (whether the generator has several), EMULATOR (the command that runs the
# target's programs here, if this machine cannot) and EXECUTABLE_SUFFIX (that
# of the target's programs).

cmake_minimum_required(VERSION 3.21)

# Nothing in the environment may point a consumer at another LinePrinter than
# the one under test.
foreach(variable CMAKE_PREFIX_PATH LinePrinter_DIR LinePrinter_ROOT LINEPRINTER_ROOT
                 PKG_CONFIG_PATH PKG_CONFIG_SYSROOT_DIR)
    unset(ENV{${variable}})
endforeach()

# Runs the command after COMMAND with no standard input (never the test
# runner's), kills it after TIMEOUT seconds (60 unless given), and stops the
# test if it fails. OUTPUT names a variable for what it writes to standard
# output.
function(run)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;TIMEOUT" "COMMAND")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    execute_process(COMMAND ${arg_COMMAND}
        INPUT_FILE /dev/null TIMEOUT ${arg_TIMEOUT}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status STREQUAL "0")
        list(JOIN arg_COMMAND " " command)
        message(FATAL_ERROR "${command}\nended with [${status}]\n${output}${errors}")
    endif()
    if(arg_OUTPUT)
        set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
    endif()
endfunction()

# The cache options that configure a project the way this one is built.
set(build_options -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
if(CXX)
    list(APPEND build_options "-DCMAKE_CXX_COMPILER=${CXX}")
endif()
if(TOOLCHAIN)
    list(APPEND build_options "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
endif()
if(NOT MULTI_CONFIG)
    list(APPEND build_options "-DCMAKE_BUILD_TYPE=${CONFIG}")
endif()

# Configures the CMake project in source in a new, empty directory build, with
# the further arguments as cache options.
function(configure_project source build)
    file(REMOVE_RECURSE "${build}")
    run(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${build}" ${build_options} ${ARGN})
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/checks.cmake")

# Runs a consumer's program, which must exit with 0 having written exactly its
# two lines, within five seconds, or thirty under an emulator.
function(check_consumer_program program)
    if(EMULATOR)
        run(COMMAND ${EMULATOR} "${program}" OUTPUT output TIMEOUT 30)
    else()
        run(COMMAND "${program}" OUTPUT output TIMEOUT 5)
    endif()
    string(REPLACE "\r\n" "\n" output "${output}")
    set(expected "consumer: first unit\nconsumer: second unit\n")
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "${program} wrote [${output}], not [${expected}]")
    endif()
endfunction()
