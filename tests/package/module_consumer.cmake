# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Builds the project in SOURCE_DIR, whose program prints through a unit that
# imports the module LinePrinter and one that includes the header, in
# WORK_DIR with the cache options in the list OPTIONS, and runs it: its two
# units must share one lock (the program fails where they do not), and each
# of its lines must be whole, each thread's in order.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

configure_project("${SOURCE_DIR}" "${WORK_DIR}" ${OPTIONS}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
greeting_run(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}" --config "${CONFIG}")
set(program "${WORK_DIR}/lines${EXECUTABLE_SUFFIX}")
if(MULTI_CONFIG)
    set(program "${WORK_DIR}/${CONFIG}/lines${EXECUTABLE_SUFFIX}")
endif()
run_target_program(output "${program}")

# The turnstile's two lines, in the order that one lock gives them, then each
# thread's lines in its order, whatever comes between them.
string(REGEX MATCHALL "[^\n]*\n" lines "${output}")
list(POP_FRONT lines first second)
set(expected "imported: turnstile\n;included: turnstile\n")
if(NOT "${first};${second}" STREQUAL expected)
    message(FATAL_ERROR "${program} began with [${first}${second}], not [imported: turnstile\n"
                        "included: turnstile\n] (tests/package/module/main.cpp)")
endif()
set(x "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
foreach(thread RANGE 7)
    set(next_${thread} 0)
endforeach()
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^(imported|included) ([0-7]) ([0-9]+) ${x}\n$")
        message(FATAL_ERROR "${program} wrote the line [${line}], which is not one whole line "
                            "of a thread of tests/package/module/main.cpp")
    endif()
    set(thread ${CMAKE_MATCH_2})
    if(NOT CMAKE_MATCH_3 EQUAL next_${thread})
        message(FATAL_ERROR "${program}'s thread ${thread} wrote its line ${CMAKE_MATCH_3} where "
                            "its line ${next_${thread}} was expected")
    endif()
    math(EXPR next_${thread} "${next_${thread}} + 1")
endforeach()
foreach(thread RANGE 7)
    if(NOT next_${thread} EQUAL 100)
        message(FATAL_ERROR "${program}'s thread ${thread} wrote ${next_${thread}} lines, not "
                            "100 (tests/package/module/main.cpp)")
    endif()
endforeach()
