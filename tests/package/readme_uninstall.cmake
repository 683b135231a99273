# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Follows the README (README.md, the file README) through installs and their
# removal, in WORK_DIR, with a build tree at build/release configured from
# SOURCE_DIR, with its uninstall command run from WORK_DIR as the README
# gives it. The installs' prefix and DESTDIR hold a blank, a quote and a
# letter outside ASCII. CASE says which:
# - installed: as the README goes, a whole install, installed again in part,
#   and a staged one, are each removed by the uninstall under their own
#   DESTDIR or none, which refuses where there is nothing of its own; files
#   planted beside them stay, and so do the directories that they share with
#   others, while their own, and those that the install made, go where they
#   are empty; at last there is nothing to uninstall;
# - staged: of an install and a staged install into the same prefix, the
#   staged one alone is removed under its own DESTDIR, then the other without
#   one; under another DESTDIR the uninstall refuses, naming both, and removes
#   nothing; the directories that the staged install made go with it, and
#   one that was there before stays;
# - cleaned: with the build tree removed and made anew after an install and a
#   staged one, the uninstall still removes each file that is what this
#   build installs, under its DESTDIR or none, and names one that is not;
# - foreign: a record that names a file outside the install's directories is
#   refused, and nothing is removed;
# - component: an install of the library alone is removed, and a tree never
#   installed has nothing to uninstall;
# - changed: a file changed since the install is left, and named, and one
#   that is gone already is no error;
# - other_user: with a build tree of another user's (nobody's), in a new
#   directory under the system's temporary one, which that user can reach:
#   root's install into a prefix that only root may write leaves the tree
#   usable to its owner, whose uninstall then refuses, naming the files that
#   it may not remove and why, and removes nothing; the owner's own staged
#   install and its uninstall work, and so does root's uninstall; an install
#   that cannot write its record stops before it installs anything; with the
#   tree made anew after root's install, the owner's uninstall refuses as
#   before, and root's removes the files; and the owner can remove the tree.
#   It needs root, and setpriv to act as nobody.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

# The directory that holds build/, as the README runs the uninstall from it.
set(top "${WORK_DIR}")
set(build "${WORK_DIR}/build/release")
set(prefix "${WORK_DIR}/my prefix 'Zoë'")
set(stage "${WORK_DIR}/st age")
# What runs a command as the owner of the build tree, where that is not this
# user: empty here but for CASE other_user.
set(as_owner "")

# Stores in out the path of the record of the installs from the build tree
# under the DESTDIR given ("": none), which must be there: a file of the build
# tree, or, as before 1.4.1, of its directory install_records.
function(record_of out destdir)
    list_files(names "${build}")
    list(FILTER names INCLUDE REGEX "^install_record(_|s/)[0-9a-f]+[.]txt$")
    foreach(name IN LISTS names)
        file(READ "${build}/${name}" text)
        string(FIND "${text}" "destdir ${destdir}\n" at)
        if(at EQUAL 0)
            set(${out} "${build}/${name}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "the build tree has no record of an install under DESTDIR [${destdir}]")
endfunction()

# The files that the installs from the build tree under the DESTDIR given
# wrote, named without DESTDIR, as their record lists them, each of which must
# be there, under that DESTDIR.
function(installed_files out destdir)
    record_of(record "${destdir}")
    file(READ "${record}" text)
    string(REGEX MATCHALL "\nfile [0-9a-f]+ [^\n]+" lines "${text}")
    list(TRANSFORM lines REPLACE "^\nfile [0-9a-f]+ " "")
    if(lines STREQUAL "")
        message(FATAL_ERROR "the install recorded no file: [${text}]")
    endif()
    foreach(file IN LISTS lines)
        if(NOT EXISTS "${destdir}${file}")
            message(FATAL_ERROR "the install recorded ${file}, which is not there")
        endif()
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Installs from the build tree into the prefix, under the DESTDIR given ("":
# none), with the further arguments of cmake --install.
function(install_into destdir)
    cmake_parse_arguments(PARSE_ARGV 1 arg "AS_OWNER" "" "")
    set(user "")
    if(arg_AS_OWNER)
        set(user ${as_owner})
    endif()
    set(ENV{DESTDIR} "${destdir}")
    greeting_run(COMMAND ${user} "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}"
                --prefix "${prefix}" ${arg_UNPARSED_ARGUMENTS})
    unset(ENV{DESTDIR})
endfunction()

# Runs the README's uninstall command under the DESTDIR given ("": none), and
# stores whether it succeeded in succeeded and what it said in said. CMake
# before 3.31 makes no target in a build tree whose path holds a #, and there
# the command is the one that configuring gave in its place, through a shell.
function(uninstall destdir succeeded said)
    readme_block(command "the user who made it:")
    string(STRIP "${command}" command)
    string(FIND "${top}" "#" hash)
    if(NOT hash EQUAL -1 AND CMAKE_VERSION VERSION_LESS 3.31)
        if(NOT configured MATCHES "uninstall with\n--   (cmake -P [^\n]+)")
            message(FATAL_ERROR "configuring gave no uninstall command:\n${configured}")
        endif()
        set(command "${CMAKE_MATCH_1}")
    endif()
    set(command ${as_owner} sh -c "${command}")
    if(NOT destdir STREQUAL "")
        set(ENV{DESTDIR} "${destdir}")
    endif()
    greeting_run(COMMAND ${command} WORKING_DIRECTORY "${top}" RESULT status OUTPUT output
                 ERROR output)
    unset(ENV{DESTDIR})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(${said} "${output}" PARENT_SCOPE)
    if(status STREQUAL "0")
        set(${succeeded} TRUE PARENT_SCOPE)
    else()
        set(${succeeded} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Uninstalls as above, and fails unless it succeeded.
function(uninstall_succeeds destdir said)
    uninstall("${destdir}" succeeded output)
    if(NOT succeeded)
        message(FATAL_ERROR "the README's uninstall failed: ${output}")
    endif()
    set(${said} "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the text given holds the words given.
function(expect_said text words)
    string(FIND "${text}" "${words}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the uninstall did not say [${words}]: ${text}")
    endif()
endfunction()

# Uninstalls as above, and fails unless it refused, saying the words given
# after said, run together, and that it removed nothing; what it said goes
# into said.
function(uninstall_refuses destdir said)
    uninstall("${destdir}" succeeded output)
    if(succeeded)
        message(FATAL_ERROR "the README's uninstall under DESTDIR [${destdir}] did not refuse: "
                            "${output}")
    endif()
    string(CONCAT why ${ARGN})
    expect_said("${output}" "${why}")
    expect_said("${output}" "Nothing was removed")
    set(${said} "${output}" PARENT_SCOPE)
endfunction()

# Fails unless each of the paths given exists, or, after GONE, does not.
function(expect_there)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "GONE")
    foreach(path IN LISTS arg_UNPARSED_ARGUMENTS)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${path} is gone, which the uninstall had to leave")
        endif()
    endforeach()
    foreach(path IN LISTS arg_GONE)
        if(EXISTS "${path}")
            message(FATAL_ERROR "${path} is still there, which the uninstall had to remove")
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(options -DBUILD_TESTING=OFF -DGREETING_BUILD_PROGRAM=OFF)
if(CASE MATCHES "^(installed|cleaned|other_user)$")
    set(options -DBUILD_TESTING=OFF)
endif()
set(source "${SOURCE_DIR}")

if(CASE STREQUAL "other_user")
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_program(setpriv setpriv NO_CACHE)
    set(reason "")
    if(NOT uid STREQUAL "0")
        set(reason "it must run as root, to install as root and to act as another user")
    elseif(NOT setpriv)
        set(reason "setpriv (util-linux), which acts as another user, was not found")
    endif()
    skip_for(reason)
    # nobody, with its group alone, as a user logged in has no more.
    set(as_owner "${setpriv}" --reuid=65534 --regid=65534 --clear-groups --)
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" --version RESULT status ERROR error)
    if(NOT status STREQUAL "0")
        string(REGEX REPLACE "[ \n]+" " " error "${error}")
        string(STRIP "${error}" error)
        set(reason "nobody cannot run ${CMAKE_COMMAND} here: ${error}")
        skip_for(reason)
    endif()
    # Under the temporary directory, which every user can reach, as the
    # test's own directory need not be. What nobody owns is in owner/.
    string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 name)
    set(scratch "/tmp/greeting-other-user-${name}")
    set(top "${scratch}/owner/greeting")
    set(source "${top}")
    set(build "${top}/build/release")
    set(stage "${scratch}/owner/st age")
    set(prefix "${scratch}/my prefix 'Zoë'")
    file(MAKE_DIRECTORY "${top}" "${prefix}")
    file(CHMOD "${scratch}" "${prefix}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
         OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    # Copied by commands of their own, which get no preloaded library: under
    # libfaketime, this script's own file(COPY) gave the copies the faked
    # time, and their build, whose clock is not faked, found them newer than
    # its build.ninja without end.
    greeting_run(COMMAND "${CMAKE_COMMAND}" -E copy "${SOURCE_DIR}/CHANGELOG.md"
                "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/LinePrinter" "${SOURCE_DIR}/main.cpp"
                "${top}")
    foreach(directory IN ITEMS cmake man LICENSES)
        greeting_run(COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SOURCE_DIR}/${directory}"
                    "${top}/${directory}")
    endforeach()
    greeting_run(COMMAND chown -R 65534:65534 "${scratch}/owner")
    # Built by this machine's own compiler, without this build's toolchain
    # file and flags, which may lie where only root can read them.
    set(build_options -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
    user_environment()
    if(NOT MULTI_CONFIG)
        list(APPEND build_options "-DCMAKE_BUILD_TYPE=${CONFIG}")
    endif()
endif()

# Configures and builds the build tree, keeping what configuring said in
# configured. It is configured for the prefix that it installs into, so that
# an uninstall that has no record looks there, never at this machine's own.
macro(configure_and_build)
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" -S "${source}" -B "${build}" ${build_options}
        ${options} "-DCMAKE_INSTALL_PREFIX=${prefix}" OUTPUT configured)
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" --build "${build}" --config "${CONFIG}")
endmacro()
configure_and_build()

if(CASE STREQUAL "installed")
    install_into("")
    installed_files(whole "")
    list(FIND whole "${prefix}/bin/greeting${EXECUTABLE_SUFFIX}" program)
    if(program EQUAL -1)
        message(FATAL_ERROR "the install wrote [${whole}], without the program")
    endif()
    # Installed again in part, the record still holds the whole install.
    install_into("" --component greeting_Development)
    installed_files(installed "")
    list(SORT whole)
    list(SORT installed)
    if(NOT installed STREQUAL whole)
        message(FATAL_ERROR "after an install in part the record holds [${installed}], "
                            "not [${whole}]")
    endif()
    install_into("${stage}")
    installed_files(staged "${stage}")
    list(TRANSFORM staged PREPEND "${stage}")
    # The directories that hold another's files stay; those that are this
    # project's own, and those that the install made, go once empty.
    set(shared "${prefix}/bin" "${prefix}/share/pkgconfig")
    set(own "${prefix}/include/LinePrinter" "${prefix}/share/cmake/LinePrinter"
        "${prefix}/share/doc/greeting" "${prefix}/share/man" "${prefix}/share/cmake")
    set(planted "${prefix}/bin/other" "${prefix}/share/pkgconfig/other.pc"
        "${prefix}/share/doc/LinePrinter/NOTES")
    foreach(file IN LISTS planted)
        file(WRITE "${file}" "another's\n")
    endforeach()
    uninstall_succeeds("" said)
    expect_there(${planted} ${shared} "${prefix}/share/doc/LinePrinter" ${staged}
                 GONE ${installed} ${own})
    uninstall_refuses("" said "Nothing was installed from this build tree without DESTDIR. It was "
                      "installed into: ${prefix}, under DESTDIR=${stage}")
    uninstall_succeeds("${stage}" said)
    expect_there(${planted} GONE ${staged})
    uninstall_succeeds("" said)
    expect_said("${said}" "Nothing to uninstall")
elseif(CASE STREQUAL "staged")
    install_into("")
    installed_files(real "")
    # A directory that was there before the staged install, which stays.
    set(before "${stage}${prefix}/share/man")
    file(MAKE_DIRECTORY "${before}")
    install_into("${stage}")
    installed_files(staged "${stage}")
    list(TRANSFORM staged PREPEND "${stage}")
    uninstall_refuses("${WORK_DIR}/other" said "Nothing was installed from this build tree under "
                      "DESTDIR=${WORK_DIR}/other.")
    foreach(place IN ITEMS "${prefix}, without DESTDIR" "${prefix}, under DESTDIR=${stage}")
        expect_said("${said}" " ${place}")
    endforeach()
    expect_there(${real} ${staged})
    uninstall_succeeds("${stage}/" said)
    expect_there(${real} GONE ${staged})
    # Of the stage, the directory that was there before is left, and what
    # holds it.
    file(RELATIVE_PATH kept "${stage}" "${before}")
    set(expected "")
    while(NOT kept STREQUAL "")
        list(PREPEND expected "${kept}")
        get_filename_component(kept "${kept}" DIRECTORY)
    endwhile()
    list_files(left "${stage}" DIRECTORIES)
    if(NOT left STREQUAL expected)
        message(FATAL_ERROR "the uninstall left [${left}] under the stage, not [${expected}]")
    endif()
    uninstall_succeeds("" said)
    expect_there(GONE ${real})
elseif(CASE STREQUAL "cleaned")
    install_into("")
    installed_files(installed "")
    install_into("${stage}")
    installed_files(staged "${stage}")
    list(TRANSFORM staged PREPEND "${stage}")
    set(changed "${prefix}/share/pkgconfig/LinePrinter.pc")
    file(APPEND "${changed}" "# edited since\n")
    list(REMOVE_ITEM installed "${changed}")
    # The build tree removed and made anew, as after git clean.
    file(REMOVE_RECURSE "${WORK_DIR}/build")
    configure_and_build()
    uninstall_succeeds("" said)
    expect_said("${said}" "Left, as it is not what this build tree installs: ${changed}")
    expect_there("${changed}" ${staged} GONE ${installed} "${prefix}/include/LinePrinter")
    uninstall_succeeds("${stage}" said)
    expect_there(GONE ${staged})
    # The file that is not this build's is named again, never taken for
    # nothing installed.
    uninstall_succeeds("" said)
    expect_said("${said}" "Left, as it is not what this build tree installs: ${changed}")
    expect_there("${changed}")
elseif(CASE STREQUAL "foreign")
    install_into("")
    installed_files(installed "")
    record_of(record "")
    set(outside "${WORK_DIR}/outside.txt")
    file(WRITE "${outside}" "another's\n")
    file(SHA256 "${outside}" hash)
    file(APPEND "${record}" "file ${hash} ${outside}\n")
    uninstall_refuses("" said "names ${outside}, which this build tree's install rules do not "
                      "write")
    expect_there(${installed} "${outside}")
elseif(CASE STREQUAL "component")
    uninstall_succeeds("" said)
    expect_said("${said}" "Nothing to uninstall")
    install_into("" --component greeting_Development)
    installed_files(installed "")
    list(FIND installed "${prefix}/include/LinePrinter/LinePrinter" header)
    if(header EQUAL -1)
        message(FATAL_ERROR "the install wrote [${installed}], without the header")
    endif()
    uninstall_succeeds("" said)
    expect_there(GONE ${installed} "${prefix}/include/LinePrinter")
elseif(CASE STREQUAL "changed")
    install_into("")
    installed_files(installed "")
    set(changed "${prefix}/share/pkgconfig/LinePrinter.pc")
    set(gone "${prefix}/include/LinePrinter/LinePrinter")
    file(APPEND "${changed}" "# edited since\n")
    file(REMOVE "${gone}")
    list(REMOVE_ITEM installed "${changed}" "${gone}")
    uninstall_succeeds("" said)
    expect_there("${changed}" GONE ${installed})
    expect_said("${said}" "Left, as it has changed since the install: ${changed}")
elseif(CASE STREQUAL "other_user")
    install_into("")
    installed_files(installed "")
    record_of(record "")
    uninstall("" succeeded said)
    if(succeeded)
        message(FATAL_ERROR "the owner's uninstall of root's install succeeded: ${said}")
    endif()
    expect_said("${said}" "This uninstall cannot remove these files:")
    # Each file, and why: permission is denied to it, or to a directory
    # above it, where an install under a strict umask made that root's alone.
    foreach(file IN LISTS installed)
        expect_said("${said}" "${file}: ")
    endforeach()
    expect_said("${said}" "Permission denied")
    expect_said("${said}" "the user who installed them should run it")
    expect_said("${said}" "Nothing was removed")
    expect_there(${installed} "${record}")
    # The owner's own staged install, recorded, and its uninstall.
    install_into("${stage}" AS_OWNER)
    installed_files(staged "${stage}")
    list(TRANSFORM staged PREPEND "${stage}")
    uninstall_succeeds("${stage}" said)
    expect_said("${said}" "Removed: ${stage}${prefix}/bin/greeting")
    expect_there(${installed} GONE ${staged})
    # Root's uninstall of root's install.
    set(as_owner "")
    uninstall_succeeds("" said)
    expect_there(GONE ${installed} "${record}")
    # An install whose record cannot be written installs nothing.
    set(as_owner "${setpriv}" --reuid=65534 --regid=65534 --clear-groups --)
    file(CHMOD "${build}" PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    set(ENV{DESTDIR} "${stage}")
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}"
                         --prefix "${prefix}"
                 RESULT status OUTPUT said ERROR said)
    unset(ENV{DESTDIR})
    file(CHMOD "${build}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    if(status STREQUAL "0")
        message(FATAL_ERROR "an install that could not write its record succeeded: ${said}")
    endif()
    expect_said("${said}" "This install cannot write its record")
    expect_said("${said}" "Nothing was installed")
    list_files(left "${stage}")
    if(NOT left STREQUAL "")
        message(FATAL_ERROR "an install that could not write its record installed [${left}]")
    endif()
    # Root's install again, and the owner's build tree removed, as git clean
    # would, and made anew: the owner's uninstall, which has no record, finds
    # root's files and refuses, and root's removes them.
    install_into("")
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" -E rm -r "${top}/build")
    configure_and_build()
    uninstall("" succeeded said)
    if(succeeded)
        message(FATAL_ERROR "the owner's uninstall of root's install, from a new build tree, "
                            "succeeded: ${said}")
    endif()
    expect_said("${said}" "This uninstall cannot remove these files:")
    foreach(file IN LISTS installed)
        expect_said("${said}" "${file}: ")
    endforeach()
    expect_there(${installed})
    set(as_owner "")
    uninstall_succeeds("" said)
    expect_there(GONE ${installed})
    set(as_owner "${setpriv}" --reuid=65534 --regid=65534 --clear-groups --)
    # The owner can remove the whole tree, as git clean would, with nothing of
    # root's in it.
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" -E rm -r "${top}/build")
    expect_there(GONE "${top}/build")
    file(REMOVE_RECURSE "${scratch}")
else()
    message(FATAL_ERROR "CASE is [${CASE}], not one of this script's")
endif()
