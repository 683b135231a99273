# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Configures this project from SOURCE_DIR in WORK_DIR twice, with no flags of
# the build's own, and reads the compile and link commands of the program
# greeting off CMake's file API: hardened by default, they carry each flag
# that configuring found the target to take, as its greeting-traits.cmake
# records it (and, on x86-64 and arm64 Linux, the stack protector whatever
# it found), and with GREETING_HARDENING off they carry none of ours.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

# Ours, wherever they come: the flags, _FORTIFY_SOURCE and the assertions of
# the C++ library, the linker's -z options, and those of a PIE.
set(ours "stack-protector|stack-clash|cf-protection|branch-protection|_FORTIFY_SOURCE|"
         "_GLIBCXX_ASSERTIONS|-z,(relro|now|noexecstack)|-fPIE|(^| )-pie( |$)")
string(CONCAT ours ${ours})

# Stores in out the fragments of the commands that compile and link greeting,
# configured in build with the further cache options.
function(greeting_commands out build)
    file(MAKE_DIRECTORY "${build}/.cmake/api/v1/query")
    file(WRITE "${build}/.cmake/api/v1/query/codemodel-v2" "")
    greeting_run(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" ${build_options}
                -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS= -DBUILD_TESTING=OFF ${ARGN})
    set(reply "${build}/.cmake/api/v1/reply")
    list_files(files "${reply}")
    list(FILTER files INCLUDE REGEX "^index-.*[.]json$")
    file(READ "${reply}/${files}" index)
    string(JSON codemodel GET "${index}" reply codemodel-v2 jsonFile)
    file(READ "${reply}/${codemodel}" codemodel)
    string(JSON configurations LENGTH "${codemodel}" configurations)
    math(EXPR last "${configurations} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${codemodel}" configurations ${index} name)
        if(name STREQUAL CONFIG OR configurations EQUAL 1)
            set(configuration ${index})
        endif()
    endforeach()
    string(JSON targets LENGTH "${codemodel}" configurations ${configuration} targets)
    math(EXPR last "${targets} - 1")
    foreach(target RANGE ${last})
        string(JSON name GET "${codemodel}" configurations ${configuration} targets ${target} name)
        if(name STREQUAL "greeting")
            string(JSON file GET "${codemodel}" configurations ${configuration} targets ${target}
                   jsonFile)
        endif()
    endforeach()
    file(READ "${reply}/${file}" target)

    set(fragments "")
    string(JSON groups LENGTH "${target}" compileGroups)
    math(EXPR last "${groups} - 1")
    foreach(group RANGE ${last})
        foreach(kind compileCommandFragments defines)
            string(JSON count ERROR_VARIABLE none LENGTH "${target}" compileGroups ${group} ${kind})
            if(none)
                continue()
            endif()
            math(EXPR last_fragment "${count} - 1")
            foreach(fragment RANGE ${last_fragment})
                set(key fragment)
                if(kind STREQUAL "defines")
                    set(key define)
                endif()
                string(JSON text GET "${target}" compileGroups ${group} ${kind} ${fragment} ${key})
                list(APPEND fragments "${text}")
            endforeach()
        endforeach()
    endforeach()
    # A link or compile without any flag has no fragments at all.
    string(JSON count ERROR_VARIABLE none LENGTH "${target}" link commandFragments)
    if(NOT none)
        math(EXPR last "${count} - 1")
        foreach(fragment RANGE ${last})
            string(JSON text GET "${target}" link commandFragments ${fragment} fragment)
            list(APPEND fragments "${text}")
        endforeach()
    endif()
    set(${out} "${fragments}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
greeting_commands(hardened "${WORK_DIR}/on")
greeting_commands(plain "${WORK_DIR}/off" -DGREETING_HARDENING=OFF)
include("${WORK_DIR}/on/greeting-traits.cmake")
set(expected ${GREETING_HARDENING_COMPILE})
if(GREETING_HARDENING_FLOOR)
    list(APPEND expected -fstack-protector-strong)
endif()
# Those that depend on the configuration are generator expressions there.
list(FILTER expected EXCLUDE REGEX "[$]<|>$")
list(REMOVE_DUPLICATES expected)
list(JOIN hardened " " commands)
foreach(flag IN LISTS expected)
    string(FIND " ${commands} " " ${flag} " at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected greeting to be built with ${flag}, as configuring found "
                            "the target to take it, found [${hardened}] (greeting_harden and "
                            "GREETING_HARDENING_FLOOR in cmake/Hardening.cmake)")
    endif()
endforeach()
set(found "")
foreach(fragment IN LISTS plain)
    if(fragment MATCHES "${ours}")
        list(APPEND found "${fragment}")
    endif()
endforeach()
if(found)
    message(FATAL_ERROR "with GREETING_HARDENING off, expected none of our flags, found "
                        "[${found}] (greeting_harden in cmake/Hardening.cmake)")
endif()
