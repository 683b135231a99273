# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# What the package test scripts share. They are given the way this project is
# built, so that they configure and build other projects the same way:
# GENERATOR, MAKE_PROGRAM, CXX (the C++ compiler), CXX_FLAGS and LINK_FLAGS
# (its flags for compiling and for linking a program), TOOLCHAIN (the
# toolchain file of a cross build), CONFIG (the configuration under test),
# MULTI_CONFIG (whether the generator has several), EMULATOR (the command
# that runs the target's programs here, if this machine cannot),
# EXECUTABLE_SUFFIX (that of the target's programs), TEST_TIMEOUT (the
# seconds that the test may take, in which every command that it runs must
# end) and PROGRAM_TIMEOUT (those that a run of a program of ours may take).

cmake_minimum_required(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/checks.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Deadline.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../doc_block.cmake")

# No command that a script runs gets a library that the test runner preloads.
# Under libfaketime, as reprotest runs a build, cmake --install gave the files
# that it installed the faked time, ahead of the real one, and a Ninja build
# that depends on them, whose own clock is not faked, found them newer than
# its build.ninja without end.
unset(ENV{LD_PRELOAD})
unset(ENV{LD_AUDIT})

# Nothing in the environment may point a consumer at another LinePrinter than
# the one under test.
foreach(variable CMAKE_PREFIX_PATH LinePrinter_DIR LinePrinter_ROOT LINEPRINTER_ROOT
                 PKG_CONFIG_PATH PKG_CONFIG_SYSROOT_DIR)
    unset(ENV{${variable}})
endforeach()

# Leaves the environment as a user's shell has it for what the script runs
# next: without the compiler and flags that a package build exports for its
# target, or a toolchain file, which CMake reads from the environment too.
macro(user_environment)
    foreach(variable IN ITEMS CXX CXXFLAGS CPPFLAGS LDFLAGS CMAKE_TOOLCHAIN_FILE)
        unset(ENV{${variable}})
    endforeach()
endmacro()

# The cache options that configure a project the way this one is built.
set(build_options -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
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
    greeting_run(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${build}" ${build_options} ${ARGN})
endfunction()

# Runs a program built for the target, under the emulator where there is one,
# and stores what it wrote to standard output in out, its line ends as LF.
function(run_target_program out program)
    greeting_run(PROGRAM COMMAND ${EMULATOR} "${program}" OUTPUT output)
    string(REPLACE "\r\n" "\n" output "${output}")
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Runs a consumer's program, which must exit with 0 having written exactly its
# two lines.
function(check_consumer_program program)
    run_target_program(output "${program}")
    set(expected "consumer: first unit\nconsumer: second unit\n")
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "expected ${program} to write [${expected}], found [${output}] "
                            "(tests/package/consumer/main.cpp and other.cpp)")
    endif()
endfunction()

# Why pkg-config's flags for the LinePrinter.pc in dir cannot be right,
# whatever it says, or "" if they can be: where the file finds its prefix
# from its own place, pkg-config names that directory in its variable
# ${pcfiledir}, in which it escapes blanks alone, so that a quote or a
# backslash there spoils every path made from it.
function(pkg_config_cannot_name out dir)
    set(${out} "" PARENT_SCOPE)
    file(READ "${dir}/LinePrinter.pc" pc)
    string(FIND "${pc}" "\${pcfiledir}" relocatable)
    if(relocatable EQUAL -1)
        return()
    endif()
    set(ENV{PKG_CONFIG_LIBDIR} "${dir}")
    greeting_run(COMMAND "${PKG_CONFIG}" --variable=pcfiledir LinePrinter OUTPUT named)
    string(STRIP "${named}" named)
    separate_arguments(named UNIX_COMMAND "${named}")
    if(NOT named STREQUAL dir)
        set(${out} "pkg-config cannot name the directory [${dir}] in its own \${pcfiledir}"
            PARENT_SCOPE)
    endif()
endfunction()

# Why Meson cannot use pkg-config's flags for the LinePrinter.pc in dir, or ""
# if it can: for the reason above, or because pkg-config escapes each byte of
# a character outside ASCII, which leaves its flags no longer UTF-8, and Meson
# reads them as UTF-8.
function(meson_cannot_use_pkg_config out dir)
    pkg_config_cannot_name(reason "${dir}")
    if(NOT reason)
        set(ENV{PKG_CONFIG_LIBDIR} "${dir}")
        greeting_run(COMMAND "${PKG_CONFIG}" --cflags LinePrinter OUTPUT flags)
        if(flags MATCHES "\\\\[^ -~]")
            # The flags themselves are no longer UTF-8, so they are not shown.
            string(CONCAT reason "pkg-config escapes each byte of a letter outside ASCII in "
                                 "its flags for [${dir}], which leaves them no longer UTF-8, "
                                 "as Meson reads them")
        endif()
    endif()
    set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# Ends the script that calls it, as a skipped test, where the variable named
# holds a reason.
macro(skip_for variable)
    if(NOT "${${variable}}" STREQUAL "")
        message("skipped: ${${variable}}")
        return()
    endif()
endmacro()

# Gives Meson, through the environment, the compiler of this build with its
# flags, NINJA, and the pkg-config that reads the .pc files in PC_DIR alone.
function(meson_environment)
    if(PKG_CONFIG)
        set(ENV{PKG_CONFIG} "${PKG_CONFIG}")
    endif()
    set(ENV{PKG_CONFIG_LIBDIR} "${PC_DIR}")
    set(ENV{CXX} "${CXX}")
    set(ENV{CXXFLAGS} "${CXX_FLAGS}")
    set(ENV{LDFLAGS} "${LINK_FLAGS}")
    set(ENV{NINJA} "${NINJA}")
endfunction()

# Stores in out the code block of README.md (the file README) that follows the
# line label and a blank line.
function(readme_block out label)
    doc_block(block "${README}" "${label}")
    set(${out} "${block}" PARENT_SCOPE)
endfunction()
