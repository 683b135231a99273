# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the smallest project that README.md (README) shows, from the text of
# its files there, and runs it with the README's commands as they stand, each
# through the shell in WORK_DIR, as a user pastes them: what the last one
# writes must be what the README says that it writes. The library is the
# install in PREFIX, copied to ~/.local of a home directory of the test's
# own, where the README's commands find it after its line for another prefix,
# which the shell runs before each of them. BUILD_WITH says how:
# - cmake: with myapp/CMakeLists.txt, which must find the package there;
# - pkg-config: the compiler c++ and pkg-config of the README's command;
# - meson: with myapp/meson.build, where MESON, NINJA and PKG_CONFIG are
#   this build's;
# - module: with the files of the module's recipe, which imports it.
# Neither pkg-config nor Meson reads any other .pc file.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
set(files CMakeLists.txt main.cpp)
set(label "Built and run from the directory that holds `myapp`:")
if(BUILD_WITH STREQUAL "meson")
    set(files meson.build main.cpp)
    set(label "Built and run with Meson from the directory that holds `myapp`:")
elseif(BUILD_WITH STREQUAL "pkg-config")
    set(files main.cpp)
    set(label "**With pkg-config**, from the directory that holds `myapp`:")
endif()
set(file_labels "")
foreach(file IN LISTS files)
    list(APPEND file_labels "`myapp/${file}`:")
endforeach()
if(BUILD_WITH STREQUAL "module")
    set(file_labels "asks for `LinePrinter::Module`:" "`myapp/main.cpp` imports it:")
    set(label "Built and run as above, from the directory that holds `myapp`:")
endif()
foreach(file file_label IN ZIP_LISTS files file_labels)
    readme_block(text "${file_label}")
    file(WRITE "${WORK_DIR}/myapp/${file}" "${text}")
endforeach()

# The home directory, whose ~/.local is a copy of the install.
set(home "${WORK_DIR}/home")
set(local "${home}/.local")
greeting_run(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PREFIX}" "${local}")
set(ENV{HOME} "${home}")
set(pc_dir "${local}/share/pkgconfig")
file(MAKE_DIRECTORY "${WORK_DIR}/no-pc-files")

if(BUILD_WITH STREQUAL "meson")
    set(PC_DIR "${pc_dir}")
    meson_cannot_use_pkg_config(reason "${pc_dir}")
    skip_for(reason)
    meson_environment()
elseif(BUILD_WITH STREQUAL "pkg-config")
    # The README's compiler and pkg-config, this machine's own.
    user_environment()
    find_program(readme_pkg_config pkg-config NO_CACHE)
    find_program(compiler c++ NO_CACHE)
    set(PKG_CONFIG "${readme_pkg_config}")
    set(reason "")
    if(NOT readme_pkg_config OR NOT compiler)
        set(reason "the README's command needs c++ and pkg-config, which were not both found")
    else()
        pkg_config_cannot_name(reason "${pc_dir}")
    endif()
    if(NOT reason)
        # A shell takes the flags of $(...) as they are, escapes and all,
        # split at each blank: BUILDING.md's Paths says how to give them
        # where pkg-config escapes a character of the path.
        set(ENV{PKG_CONFIG_LIBDIR} "${pc_dir}")
        greeting_run(COMMAND "${PKG_CONFIG}" --cflags LinePrinter OUTPUT flags)
        if(flags MATCHES "[\\]")
            string(STRIP "${flags}" flags)
            string(CONCAT reason "pkg-config escapes a character of the path in [${flags}], "
                                 "which a shell's $(...) keeps")
        endif()
    endif()
    skip_for(reason)
else()
    # The README's commands as a user runs them, with this machine's own
    # compiler; the module's, with the compiler and flags that built its
    # library, as the README asks.
    user_environment()
    if(BUILD_WITH STREQUAL "module")
        set(ENV{CXX} "${CXX}")
        set(ENV{CXXFLAGS} "${CXX_FLAGS}")
        set(ENV{LDFLAGS} "${LINK_FLAGS}")
    endif()
    find_program(ninja NAMES ninja ninja-build NO_CACHE)
    if(NOT ninja)
        set(reason "the README's commands build with Ninja, which was not found")
        skip_for(reason)
    endif()
endif()
# Only what the README's line for another prefix says is read.
set(ENV{PKG_CONFIG_LIBDIR} "${WORK_DIR}/no-pc-files")

# The commands, each line after "$ ", and what the last one writes, the lines
# without one; the README's line for another prefix comes before each.
readme_block(block "${label}")
readme_block(another_prefix "say so to CMake, pkg-config and Meson, in the same shell:")
string(REGEX MATCHALL "[^\n]*\n" lines "${block}")
set(commands "")
set(expected "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[$] (.*)\n$")
        list(APPEND commands "${CMAKE_MATCH_1}")
    else()
        string(APPEND expected "${line}")
    endif()
endforeach()
list(LENGTH commands count)
if(count LESS 2)
    message(FATAL_ERROR "the README gives no commands after [${label}]: [${block}]")
endif()

string(REPLACE "'" "'\\''" here "${WORK_DIR}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET commands ${index} command)
    set(script "${another_prefix}cd '${here}' && ${command}")
    if(index EQUAL last)
        greeting_run(PROGRAM COMMAND sh -c "${script}" OUTPUT output)
    else()
        greeting_run(COMMAND sh -c "${script}")
    endif()
endforeach()
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "expected the README's project to write [${expected}], found "
                        "[${output}] (README.md's recipe after [${label}])")
endif()
if(BUILD_WITH MATCHES "^(cmake|module)$")
    file(READ "${WORK_DIR}/myapp/build/CMakeCache.txt" cache)
    string(REGEX MATCH "\nLinePrinter_DIR:[A-Z]*=([^\n]*)" found "${cache}")
    set(found "${CMAKE_MATCH_1}")
    expect_same_path("the package that the README's project found" "${found}"
                     "${local}/share/cmake/LinePrinter" "README.md's line for another prefix, "
                     "and LINEPRINTER_CMAKEDIR in cmake/Install.cmake")
endif()
