# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The OpenSSF guide's protections for our own programs alone:
# greeting_harden(target) gives them to one privately, since a header-only
# library must not impose flags on the programs that use it. Each is checked
# with CMake's own checks first, as the build uses it, because toolchains
# differ in what they take, and a build should not fail for one that a
# target lacks. Windows needs nothing of this: its linker protects every
# program already.
#
# Target properties put ours after a packager's flags, so ours decide where
# both speak; _FORTIFY_SOURCE is undefined before ours is defined, lest a
# packager's own level raise a warning that -Werror would make fatal. It
# needs optimization, so Debug has _GLIBCXX_ASSERTIONS in its place, as the
# test programs have always. GREETING_HARDENING off gives the packager the
# last word.
#
# It also says what the tests of the binaries look for: GREETING_CONTROL_FLOW,
# the control-flow protection given, if any; GREETING_CONTROL_FLOW_NOTE, a
# regular expression for the GNU property note that records it in an object
# file, and in a program whose objects all carry it; and
# GREETING_CONTROL_FLOW_ATTRIBUTES, regular expressions for the build
# attributes that record it in an object file instead, where the toolchain
# writes those (64-bit Arm, from GCC 16 with binutils 2.47).

if(NOT GREETING_HARDENING)
    message(STATUS "greeting: hardening is off (GREETING_HARDENING); "
                   "the build's own flags alone apply")
    set(GREETING_CONTROL_FLOW "")
    function(greeting_harden)
    endfunction()
    return()
endif()

include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# The checks of our own say nothing as they run, here and in the tests; one
# line below names what was left out.
set(CMAKE_REQUIRED_QUIET ON)

set(GREETING_HARDENING_COMPILE "")
set(GREETING_HARDENING_LINK "")
set(given "")
set(left_out "")

# Each compiler flag is tried as the build uses it: on code that it
# protects, compiled and linked into a program, with warnings as errors. A
# compiler that only warns of a flag that it ignores (em++ of
# -fstack-clash-protection) would otherwise stop a build whose warnings are
# errors, and one whose protector needs a runtime that is not there (em++'s
# __stack_chk_guard) would stop it at the link.
set(protected_code [[
#include <cstring>
int main(int argc, char **argv)
{
    char copy[16];
    std::strncpy(copy, argv[argc - 1], sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    return copy[0];
}
]])
# Sets the variable have to whether the compiler and the linker take the
# compiler flag given, with the further link options given.
function(greeting_takes flag have)
    set(CMAKE_REQUIRED_FLAGS "-Werror ${flag}")
    set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
    check_cxx_source_compiles("${protected_code}" ${have})
endfunction()

# The stack protector goes to the linker too, which then links its runtime
# where the C library has none (MinGW).
greeting_takes(-fstack-protector-strong GREETING_TAKES_STACK_PROTECTOR -fstack-protector-strong)
# A compiler may take the flag and give no protection (Debian 13's for hppa):
# the program must call __stack_chk_fail, as its symbols show.
if(GREETING_TAKES_STACK_PROTECTOR AND CMAKE_NM AND NOT EMSCRIPTEN AND
   NOT DEFINED CACHE{GREETING_STACK_PROTECTOR_CALLED})
    set(check "${PROJECT_BINARY_DIR}/CMakeFiles/stack-protector-check")
    file(WRITE "${check}/check.cpp" "${protected_code}")
    try_compile(built "${check}/build" SOURCES "${check}/check.cpp"
                COMPILE_DEFINITIONS -fstack-protector-strong
                LINK_OPTIONS -fstack-protector-strong COPY_FILE "${check}/check")
    set(called OFF)
    if(built)
        execute_process(COMMAND "${CMAKE_NM}" "${check}/check" OUTPUT_VARIABLE symbols
                        ERROR_QUIET RESULT_VARIABLE status)
        if(status STREQUAL "0" AND symbols MATCHES "__stack_chk_fail")
            set(called ON)
        endif()
    endif()
    set(GREETING_STACK_PROTECTOR_CALLED ${called} CACHE INTERNAL
        "Whether a program built with the stack protector calls __stack_chk_fail")
endif()
if(DEFINED CACHE{GREETING_STACK_PROTECTOR_CALLED} AND NOT GREETING_STACK_PROTECTOR_CALLED)
    set(GREETING_TAKES_STACK_PROTECTOR OFF)
endif()
if(GREETING_TAKES_STACK_PROTECTOR)
    list(APPEND GREETING_HARDENING_COMPILE -fstack-protector-strong)
    list(APPEND GREETING_HARDENING_LINK -fstack-protector-strong)
    list(APPEND given -fstack-protector-strong)
else()
    list(APPEND left_out -fstack-protector-strong)
endif()

# Control-flow protection is x86's, branch protection 64-bit Arm's; a
# Windows program records neither. WebAssembly needs neither: it checks the
# type of each indirect call, and keeps return addresses out of memory.
set(control_flow "")
set(GREETING_CONTROL_FLOW_ATTRIBUTES "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    set(control_flow -fcf-protection=full)
    set(GREETING_CONTROL_FLOW_NOTE "x86 feature: IBT, SHSTK")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(control_flow -mbranch-protection=standard)
    set(GREETING_CONTROL_FLOW_NOTE "AArch64 feature: BTI, PAC")
    set(GREETING_CONTROL_FLOW_ATTRIBUTES "Tag_Feature_BTI:[ \t]+1 " "Tag_Feature_PAC:[ \t]+1 ")
endif()
set(GREETING_CONTROL_FLOW "")
foreach(flag IN ITEMS -fstack-clash-protection ${control_flow})
    string(MAKE_C_IDENTIFIER "GREETING_TAKES${flag}" have)
    greeting_takes(${flag} ${have})
    if(${have})
        list(APPEND GREETING_HARDENING_COMPILE ${flag})
        list(APPEND given ${flag})
        if(flag STREQUAL control_flow AND NOT WIN32)
            set(GREETING_CONTROL_FLOW ${flag})
        endif()
    else()
        list(APPEND left_out ${flag})
    endif()
endforeach()

# Fortified calls of the C library: checked on a call that it fortifies,
# optimized, with warnings as errors, after a _FORTIFY_SOURCE of a lower
# level.
set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
list(JOIN fortify " " CMAKE_REQUIRED_FLAGS)
string(PREPEND CMAKE_REQUIRED_FLAGS "-O2 -Werror -D_FORTIFY_SOURCE=2 ")
check_cxx_source_compiles([[
#include <cstring>
int main(int argc, char **argv)
{
    char copy[8];
    std::strncpy(copy, argv[argc - 1], sizeof copy);
    return copy[0];
}
]] GREETING_HAVE_FORTIFY_SOURCE)
unset(CMAKE_REQUIRED_FLAGS)
if(GREETING_HAVE_FORTIFY_SOURCE)
    list(APPEND GREETING_HARDENING_COMPILE "$<$<NOT:$<CONFIG:Debug>>:${fortify}>")
    list(APPEND given "-D_FORTIFY_SOURCE=3 (not in Debug)")
else()
    list(APPEND left_out -D_FORTIFY_SOURCE=3)
endif()

foreach(flag relro now noexecstack)
    string(TOUPPER "GREETING_HAVE_Z_${flag}" have)
    check_linker_flag(CXX LINKER:-z,${flag} ${have})
    if(${have})
        list(APPEND GREETING_HARDENING_LINK LINKER:-z,${flag})
        list(APPEND given -Wl,-z,${flag})
    else()
        list(APPEND left_out -Wl,-z,${flag})
    endif()
endforeach()

# A position-independent program, which address-space layout randomisation
# moves as a whole: many toolchains make one by default, but not every one
# (Debian's for m68k does not). Windows's linker does that itself, and the
# static program is linked as a PIE of its own kind where it can be
# (cmake/Static.cmake). GREETING_PIE says whether our programs are.
set(GREETING_PIE OFF)
if(NOT WIN32)
    include(CheckPIESupported)
    check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
        set(GREETING_PIE ON)
        list(APPEND given "-fPIE -pie")
    else()
        list(APPEND left_out "-fPIE -pie")
    endif()
endif()

# The linker leaves the control-flow mark off a program where a startup file
# of the system lacks it, whatever our flags did; that is worth a word, since
# a tool that reads the program would otherwise seem to contradict the flags.
set(unprotected "")
if(GREETING_CONTROL_FLOW AND NOT GREETING_STATIC)
    include("${CMAKE_CURRENT_LIST_DIR}/ControlFlow.cmake")
    greeting_unprotected_startup_files(unprotected COMPILER "${CMAKE_CXX_COMPILER}"
        READELF "${CMAKE_READELF}" NOTE "${GREETING_CONTROL_FLOW_NOTE}"
        ATTRIBUTES ${GREETING_CONTROL_FLOW_ATTRIBUTES})
endif()
# What a user can act on, a short line each: what the compiler cannot give.
# The flags themselves go to --log-level=VERBOSE, and so does a control-flow
# mark that the program lacks as the system's startup files do, the ordinary
# state of glibc's on x86-64 in every Debian from 11 to unstable.
list(JOIN given " " said)
if(said STREQUAL "")
    set(said "none")
endif()
message(VERBOSE "greeting: hardening: ${said}")
if(WIN32)
    message(VERBOSE "greeting: the linker gives address-space layout randomisation and data "
                    "execution prevention")
endif()
if(left_out)
    list(JOIN left_out " " left_out)
    message(STATUS "greeting: hardening: left out, as this target does not take it: ${left_out}")
else()
    message(STATUS "greeting: hardening: all of it (--log-level=VERBOSE lists the flags)")
endif()
if(NOT WIN32 AND NOT EMSCRIPTEN AND NOT control_flow)
    message(STATUS "greeting: hardening: no control-flow protection is known for "
                   "${CMAKE_SYSTEM_PROCESSOR}")
endif()
if(unprotected)
    list(JOIN unprotected ", " unprotected)
    message(VERBOSE "greeting: the program lacks the ${GREETING_CONTROL_FLOW} mark, as the "
                    "startup files do: ${unprotected}")
endif()

# What configuring found of the target, recorded in the build tree for the
# tests that read another tree's (the switch test's). Where Debian's
# compilers take every protection today, x86-64 and arm64 Linux, the tests
# ask for each whatever was found (GREETING_HARDENING_FLOOR), so that a check
# that falls to "not taken" cannot pass unseen.
set(GREETING_HARDENING_FLOOR OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|aarch64)$")
    set(GREETING_HARDENING_FLOOR ON)
endif()
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/greeting-traits.cmake" @ONLY CONTENT
     "# What configuring found of the target (cmake/Hardening.cmake)
set(GREETING_PIE @GREETING_PIE@)
set(GREETING_TAKES_STACK_PROTECTOR @GREETING_TAKES_STACK_PROTECTOR@)
set(GREETING_CONTROL_FLOW [==[@GREETING_CONTROL_FLOW@]==])
set(GREETING_HARDENING_COMPILE [==[@GREETING_HARDENING_COMPILE@]==])
set(GREETING_HARDENING_FLOOR @GREETING_HARDENING_FLOOR@)
")

# Gives target the protections; a test program (TEST) gets the assertions of
# the C++ library in every configuration, the program in Debug alone.
function(greeting_harden target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "TEST" "" "")
    target_compile_options(${target} PRIVATE ${GREETING_HARDENING_COMPILE})
    target_link_options(${target} PRIVATE ${GREETING_HARDENING_LINK})
    # A library linked into a PIE must be position independent too.
    if(GREETING_PIE AND NOT (target STREQUAL "greeting" AND GREETING_STATIC))
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    if(arg_TEST)
        target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    else()
        target_compile_definitions(${target} PRIVATE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
    endif()
endfunction()
