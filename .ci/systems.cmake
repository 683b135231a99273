# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The other systems, as CMakePresets.json says them, their one home: each
# configure preset with a toolchain file is one. Its vendor field
# "greeting/ci" holds the Debian packages that its suite needs besides the
# README's and googletest, and, for a Linux of Debian's, "debian": its
# Debian architecture and the Debian releases of which it is a release
# architecture (none for a port); and "chroot", for a system whose packages
# serve only from a Debian release on (its codename), so that its CI stage
# runs in a throwaway chroot of that release. Its displayName, "Development
# for <what>, tests under <emulator>", says what it is.
#
# Run from the tree's top:
#   cmake -P .ci/systems.cmake             prints a line for each system,
#     preset|toolchain file|display name|package package...|chroot release
#     with no packages where the preset names none, and no release where
#     its packages serve on any, for .ci/run;
#   cmake -DWRITE=ON -P .ci/systems.cmake  writes what is written from
#     there: each system's build and test preset in CMakePresets.json, and
#     in BUILDING.md its row of the table of presets, and what lies between
#     the two comments of "Other systems" (a sentence naming the systems, the
#     install line of their packages, and their table).
# check-systems.cmake includes it for system_lines() and written_texts().

cmake_minimum_required(VERSION 3.21)

# Sets out to the lines above, one list item each.
function(system_lines out)
    file(READ CMakePresets.json presets)
    set(lines "")
    string(JSON count LENGTH "${presets}" configurePresets)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON file ERROR_VARIABLE none GET "${presets}" configurePresets ${index} toolchainFile)
        if(none)
            continue()
        endif()
        string(REPLACE "\${sourceDir}/" "" file "${file}")
        string(JSON name GET "${presets}" configurePresets ${index} name)
        string(JSON shown GET "${presets}" configurePresets ${index} displayName)
        string(JSON list ERROR_VARIABLE none
               GET "${presets}" configurePresets ${index} vendor greeting/ci packages)
        set(packages "")
        if(NOT none)
            string(JSON length LENGTH "${list}")
            if(length GREATER 0)
                math(EXPR end "${length} - 1")
                foreach(item RANGE ${end})
                    string(JSON package GET "${list}" ${item})
                    string(APPEND packages " ${package}")
                endforeach()
            endif()
        endif()
        string(STRIP "${packages}" packages)
        string(JSON chroot ERROR_VARIABLE none
               GET "${presets}" configurePresets ${index} vendor greeting/ci chroot)
        if(none)
            set(chroot "")
        endif()
        list(APPEND lines "${name}|${file}|${shown}|${packages}|${chroot}")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Joins the list given into words of a sentence: "a", "a and b", "a, b and c".
function(sentence_list out)
    set(words ${ARGN})
    list(LENGTH words count)
    if(count GREATER 1)
        list(POP_BACK words last)
        list(JOIN words ", " text)
        set(text "${text} and ${last}")
    else()
        set(text "${words}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets out to the text given, wrapped at 76 columns; it holds no ;.
function(wrap out text)
    set(wrapped "")
    set(line "")
    while(NOT text STREQUAL "")
        string(FIND "${text}" " " space)
        if(space EQUAL -1)
            set(word "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${space} word)
            math(EXPR space "${space} + 1")
            string(SUBSTRING "${text}" ${space} -1 text)
        endif()
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER 76)
            string(APPEND wrapped "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endwhile()
    set(${out} "${wrapped}${line}" PARENT_SCOPE)
endfunction()

# The comments of BUILDING.md between which the systems are written.
set(systems_begin "<!-- From here to the next comment, .ci/systems.cmake writes this text from "
                  "CMakePresets.json: cmake -DWRITE=ON -P .ci/systems.cmake -->\n")
string(CONCAT systems_begin ${systems_begin})
set(systems_end "<!-- End of what .ci/systems.cmake writes -->\n")

# Sets presets_out and building_out to CMakePresets.json and BUILDING.md as
# their texts presets and building are with what is written from the systems.
function(written_texts presets building presets_out building_out)
    system_lines(lines)
    set(names "")
    set(packages "")
    set(rows "")
    set(others "")
    set(ports "")
    set(later_releases "")
    foreach(line IN LISTS lines)
        string(REPLACE "|" ";" line "${line}")
        list(GET line 0 name)
        list(GET line 2 shown)
        list(GET line 3 needs)
        list(GET line 4 chroot)
        list(APPEND names "${name}")
        string(REPLACE " " ";" needs "${needs}")
        if(chroot)
            list(APPEND later_${chroot} ${needs})
            list(APPEND later_releases "${chroot}")
        else()
            list(APPEND packages ${needs})
        endif()
        list(TRANSFORM needs PREPEND "`")
        list(TRANSFORM needs APPEND "`")
        list(JOIN needs ", " needs)
        if(chroot)
            string(APPEND needs ", of Debian ${chroot} or later")
        endif()
        # What the system is: the display name without its preset's words.
        string(REGEX REPLACE "^Development for (.*), tests under .*$" "\\1" what "${shown}")
        string(JSON index_count LENGTH "${presets}" configurePresets)
        set(debian "")
        math(EXPR last "${index_count} - 1")
        foreach(index RANGE ${last})
            string(JSON preset GET "${presets}" configurePresets ${index} name)
            if(preset STREQUAL name)
                string(JSON debian ERROR_VARIABLE none
                       GET "${presets}" configurePresets ${index} vendor greeting/ci debian)
                if(none)
                    set(debian "")
                endif()
            endif()
        endforeach()
        set(of_debian "none")
        if(debian)
            string(JSON architecture GET "${debian}" architecture)
            string(JSON release_count LENGTH "${debian}" releases)
            set(releases "")
            if(release_count GREATER 0)
                math(EXPR end "${release_count} - 1")
                foreach(item RANGE ${end})
                    string(JSON release GET "${debian}" releases ${item})
                    list(APPEND releases "${release}")
                endforeach()
            endif()
            if(releases)
                sentence_list(of ${releases})
                set(of_debian "`${architecture}`, a release architecture of Debian ${of}")
                list(JOIN releases "_" key)
                list(APPEND release_keys "${key}")
                list(APPEND release_${key} "`${architecture}`")
            else()
                set(of_debian "`${architecture}`, a port")
                list(APPEND ports "`${architecture}`")
            endif()
        else()
            list(APPEND others "${what}")
        endif()
        string(APPEND rows "| `${name}` | ${what} | ${of_debian} | ${needs} |\n")
    endforeach()
    list(REMOVE_DUPLICATES packages)
    list(JOIN packages " " packages)

    # The sentence: the systems that are not Debian's, then Debian's release
    # architectures by the releases that have them, those of more releases
    # first, then its ports. Past here, a ; is text, never a list's.
    set(linux "")
    if(release_keys)
        list(REMOVE_DUPLICATES release_keys)
        set(ordered "")
        foreach(pass IN ITEMS several one)
            foreach(key IN LISTS release_keys)
                string(FIND "${key}" "_" several)
                if((pass STREQUAL "several" AND NOT several EQUAL -1) OR
                   (pass STREQUAL "one" AND several EQUAL -1))
                    list(APPEND ordered "${key}")
                endif()
            endforeach()
        endforeach()
        foreach(key IN LISTS ordered)
            string(REPLACE "_" ";" of "${key}")
            sentence_list(of ${of})
            sentence_list(architectures ${release_${key}})
            list(APPEND linux "of Debian ${of}, ${architectures}")
        endforeach()
    endif()
    list(JOIN linux "; " linux)
    if(ports)
        sentence_list(architectures ${ports})
        string(APPEND linux "; and on its port ${architectures}")
        list(LENGTH ports count)
        if(count GREATER 1)
            string(REPLACE "its port " "its ports " linux "${linux}")
        endif()
    endif()
    set(sentence "")
    if(others)
        sentence_list(sentence ${others})
        string(APPEND sentence ", and ")
    endif()
    string(APPEND sentence "for Linux on release architectures of Debian's: ${linux}")
    string(CONCAT paragraph "The program and the library also build for ${sentence}. All are "
                            "cross-built on Debian, and their tests run under an emulator. Each "
                            "has a preset with the `dev` settings and a toolchain file in "
                            "`cmake/toolchains/`. What they need, on Debian, as root:")
    wrap(paragraph "${paragraph}")
    set(later "")
    if(later_releases)
        list(REMOVE_DUPLICATES later_releases)
        foreach(release IN LISTS later_releases)
            list(REMOVE_DUPLICATES later_${release})
            list(JOIN later_${release} " " needs)
            string(APPEND later "And these, which serve from Debian ${release} on, not before:\n\n"
                                "```sh\napt-get install googletest ${needs}\n```\n\n")
        endforeach()
    endif()
    string(CONCAT text "${systems_begin}\n${paragraph}\n\n"
                       "```sh\napt-get install googletest ${packages}\n```\n\n${later}"
                       "| preset | target | Debian's | Debian packages, besides `googletest` |\n"
                       "|---|---|---|---|\n${rows}\n${systems_end}")

    string(FIND "${building}" "${systems_begin}" begin)
    string(FIND "${building}" "${systems_end}" end)
    if(begin EQUAL -1 OR end LESS begin)
        message(FATAL_ERROR "BUILDING.md lacks the two comments between which the systems are "
                            "written:\n${systems_begin}${systems_end}")
    endif()
    string(LENGTH "${systems_end}" length)
    math(EXPR after "${end} + ${length}")
    string(SUBSTRING "${building}" 0 ${begin} head)
    string(SUBSTRING "${building}" ${after} -1 tail)
    set(building "${head}${text}${tail}")
    list(TRANSFORM names PREPEND "`" OUTPUT_VARIABLE quoted)
    list(TRANSFORM quoted APPEND "`")
    list(JOIN quoted ", " quoted)
    set(row "| ${quoted} | `dev` cross-built for another system (see [Other systems](#other-systems)) |")
    string(REGEX REPLACE "\n\\|[^\n]*\\| `dev` cross-built for another system [^\n]*\n"
           "\n${row}\n" building "${building}")

    # The build and test presets of the systems, a line each, at the end of
    # their lists, in the order of the configure presets.
    foreach(name IN LISTS names)
        string(REGEX REPLACE
               "\n    { \"name\": \"${name}\", \"inherits\": \"dev\", \"configurePreset\": \"${name}\" },?"
               "" presets "${presets}")
    endforeach()
    set(entries "")
    foreach(name IN LISTS names)
        list(APPEND entries
             "    { \"name\": \"${name}\", \"inherits\": \"dev\", \"configurePreset\": \"${name}\" }")
    endforeach()
    list(JOIN entries ",\n" entries)
    foreach(list_end IN ITEMS "\n  ],\n  \"testPresets\"" "\n  ]\n}")
        string(FIND "${presets}" "${list_end}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "CMakePresets.json's lists of presets do not end as "
                                ".ci/systems.cmake writes them")
        endif()
        string(SUBSTRING "${presets}" 0 ${at} head)
        string(SUBSTRING "${presets}" ${at} -1 tail)
        string(REGEX REPLACE ",$" "" head "${head}")
        set(presets "${head},\n${entries}${tail}")
    endforeach()

    set(${presets_out} "${presets}" PARENT_SCOPE)
    set(${building_out} "${building}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(WRITE)
        file(READ CMakePresets.json presets)
        file(READ BUILDING.md building)
        written_texts("${presets}" "${building}" presets building)
        file(WRITE CMakePresets.json "${presets}")
        file(WRITE BUILDING.md "${building}")
        return()
    endif()
    system_lines(lines)
    list(JOIN lines "\n" text)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${text}" RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "could not print the systems: [${status}]")
    endif()
endif()
