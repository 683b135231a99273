# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The copies of the program's words and of the version, written from their
# homes: the program's message on a failed write is main.cpp's; its three
# lines are what the built program writes; the version is project(VERSION)
# in CMakeLists.txt, and its date the one that CHANGELOG.md gives it. The
# copies: README.md's output of the program and its row of exit status 1;
# the manual page's output and message; what .ci/debian/tests/greeting
# expects; and the version and date of .ci/debian/changelog's first entry.
#
# Run from the tree's top, with the program built (build/release/greeting,
# or -DPROGRAM=<path>):
#   cmake -DWRITE=ON -P .ci/copies.cmake  writes every copy;
#   cmake -P .ci/copies.cmake             names each stale copy, failing.
# The test Docs.copies includes it for stale_copies(), and the tests'
# CMakeLists.txt for program_message().

cmake_minimum_required(VERSION 3.21)
set(copies_command "cmake -DWRITE=ON -P .ci/copies.cmake")

# Sets out to the message that main.cpp in source_dir writes on a failed write.
function(program_message out source_dir)
    file(READ "${source_dir}/main.cpp" main)
    if(NOT main MATCHES "std::cerr << \"([^\"\\\\]*)\\\\n\"")
        message(FATAL_ERROR "main.cpp writes no message to std::cerr that .ci/copies.cmake reads")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# In the variable text, of the file in the variable file, the part after each
# of the markers in starts, found in turn, up to the next end, becomes new;
# where it was not, the variable stale says so, naming it by what.
function(set_part what starts end new)
    set(at 0)
    foreach(marker ${starts})
        string(SUBSTRING "${text}" ${at} -1 rest)
        string(FIND "${rest}" "${marker}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${file} has no ${what} after [${marker}] that "
                                ".ci/copies.cmake can find")
        endif()
        string(LENGTH "${marker}" length)
        math(EXPR at "${at} + ${found} + ${length}")
    endforeach()
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${end}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${file}'s ${what} has no end [${end}]")
    endif()
    string(SUBSTRING "${rest}" 0 ${found} part)
    if(NOT part STREQUAL "${new}")
        string(APPEND stale "\n  ${file}'s ${what} says [${part}], not [${new}]")
        string(SUBSTRING "${text}" 0 ${at} head)
        string(SUBSTRING "${rest}" ${found} -1 tail)
        set(text "${head}${new}${tail}" PARENT_SCOPE)
        set(stale "${stale}" PARENT_SCOPE)
    endif()
endfunction()

# Sets out to the date given (YYYY-MM-DD) at the hour given as a Debian
# changelog gives it: Mon, 04 Jan 2027 12:00:00 +0000.
function(debian_date out date hour)
    string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" _ "${date}")
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    # Days since 1970-01-01, in the proleptic Gregorian calendar.
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
        math(EXPR m "${m} + 9")
    else()
        math(EXPR m "${m} - 3")
    endif()
    math(EXPR days "${y} * 365 + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ${m} + 2) / 5 + ${d} - 719469")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600")
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP stamp "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${out} "${stamp}" PARENT_SCOPE)
endfunction()

# Sets stale to a line for each copy in source_dir that does not say what its
# home says, where output is what the program writes, its lines ending in
# LF; with WRITE, writes each stale copy anew.
function(stale_copies stale_out source_dir output)
    set(stale "")
    program_message(message "${source_dir}")
    file(READ "${source_dir}/CMakeLists.txt" lists)
    if(NOT lists MATCHES "\nproject\\(greeting[ \n]+VERSION ([0-9.]+)")
        message(FATAL_ERROR "CMakeLists.txt has no project(greeting VERSION ...) that "
                            ".ci/copies.cmake reads")
    endif()
    set(version "${CMAKE_MATCH_1}")
    file(READ "${source_dir}/CHANGELOG.md" changelog)
    string(REPLACE "." "[.]" pattern "${version}")
    if(NOT changelog MATCHES "\n## \\[${pattern}\\] - ([0-9]+-[0-9]+-[0-9]+)\n")
        message(FATAL_ERROR "CHANGELOG.md has no line \"## [${version}] - <date>\"")
    endif()
    set(date "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\n$" "" lines "${output}")

    set(files README.md man/greeting.1.in .ci/debian/tests/greeting .ci/debian/changelog)
    foreach(file IN LISTS files)
        file(READ "${source_dir}/${file}" text)
        set(before "${text}")
        if(file STREQUAL "README.md")
            set_part("output of the program"
                     "under the Boost Software License 1.0.\n\n```console\n$ greeting\n" "```"
                     "${output}")
            set_part("row of exit status 1" "\n| 1 |;`" "`" "${message}")
        elseif(file STREQUAL "man/greeting.1.in")
            foreach(words IN ITEMS lines message)
                string(REPLACE "\\" "\\e" roff_${words} "${${words}}")
                string(REPLACE "'" "\\(aq" roff_${words} "${roff_${words}}")
            endforeach()
            set_part("output of the program" "\n.nf\n" "\n.fi\n" "${roff_lines}")
            set_part("message" "standard error:\n.RS\n.PP\n.B " "\n" "${roff_message}")
        elseif(file STREQUAL ".ci/debian/tests/greeting")
            # printf's format, in a shell's double and single quotes.
            string(REGEX REPLACE "([\\\"$`])" "\\\\\\1" printed "${output}")
            string(REPLACE "%" "%%" printed "${printed}")
            string(REPLACE "\n" "\\n" printed "${printed}")
            set_part("expected output" "printf \"" "\" >expected" "${printed}")
            string(REPLACE "\\" "\\\\" said "${message}")
            string(REPLACE "%" "%%" said "${said}")
            string(REPLACE "'" "'\\''" said "${said}")
            set_part("expected message" "printf '" "\\n' >expected" "${said}")
        else()
            # A version without an entry gets one, like the one before it;
            # an entry's time is later than the one before it, as lintian
            # asks, on the same day too.
            string(REGEX MATCH "\n -- ([^\n]*)  " _ "${text}")
            set(signer "${CMAKE_MATCH_1}")
            if(NOT text MATCHES "^greeting \\(([^)]*)\\)" OR signer STREQUAL "")
                message(FATAL_ERROR "${file} has no first entry that .ci/copies.cmake can read")
            endif()
            set(first "${CMAKE_MATCH_1}")
            set(hour 12)
            if(NOT first STREQUAL version)
                string(REGEX MATCH "^[^\n]*\n" heading "${text}")
                string(REPLACE "(${first})" "(${version})" heading "${heading}")
                set(text "${heading}\n  * Packaged by CI.\n\n -- ${signer}  \n\n${text}")
                string(APPEND stale "\n  ${file} has no entry for ${version}")
            endif()
            # The entry before, and its hour on the same day.
            string(REGEX MATCHALL "\n -- [^\n]*" signatures "${text}")
            list(LENGTH signatures count)
            if(count GREATER 1)
                list(GET signatures 1 previous)
                debian_date(day "${date}" 0)
                string(SUBSTRING "${day}" 0 16 day)
                if(previous MATCHES "  ${day} ([0-9][0-9]):")
                    math(EXPR hour "${CMAKE_MATCH_1} + 1")
                endif()
            endif()
            debian_date(stamp "${date}" ${hour})
            # The date stays where it is already of that day, and later than the one before.
            string(REGEX MATCH "\n -- [^\n]*  ([^\n]*)" _ "${text}")
            set(current "${CMAKE_MATCH_1}")
            string(SUBSTRING "${stamp}" 0 16 stamp_day)
            if(current MATCHES "^${stamp_day} ([0-9][0-9]):" AND NOT CMAKE_MATCH_1 LESS hour)
                set(stamp "${current}")
            endif()
            set_part("version" "greeting (" ")" "${version}")
            set_part("date" "\n -- ;  " "\n" "${stamp}")
        endif()
        if(WRITE AND NOT text STREQUAL before)
            file(WRITE "${source_dir}/${file}" "${text}")
        endif()
    endforeach()
    set(${stale_out} "${stale}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT PROGRAM)
        set(PROGRAM build/release/greeting)
    endif()
    execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE output
                    TIMEOUT 60)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "${PROGRAM} did not run ([${status}]): build it first, with "
                            "cmake --preset release && cmake --build --preset release")
    endif()
    stale_copies(stale "${CMAKE_CURRENT_LIST_DIR}/.." "${output}")
    if(WRITE)
        if(stale)
            message(STATUS "Wrote anew:${stale}")
        endif()
    elseif(stale)
        message(FATAL_ERROR "These copies no longer say what their homes say:${stale}\n"
                            "${copies_command} writes them.")
    endif()
endif()
