# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Follows the README (README.md, the file README) through installs and their
# removal, in WORK_DIR, with a build tree at build/release configured from
# SOURCE_DIR for the prefix that stands for /usr/local, and HOME a directory
# of the test's own, whose .local stands for the user's. The uninstall
# commands are run from WORK_DIR through a shell as the README gives them,
# and BUILDING.md's (the file BUILDING) with its <prefix>. The prefixes and
# DESTDIR hold a blank, a quote and a letter outside ASCII. CASE says which:
# - installed: an install, installed again in part, is removed by the
#   README's first command, whose last line says so; files planted beside
#   stay, and so do the directories that were there before, or that hold
#   another's files, named; the directories that the install made go; at
#   last there is nothing to uninstall; an install into ~/.local is removed
#   by the README's second command alone, as the install's last line says;
# - staged: of an install and a staged one into the same prefix, the staged
#   one alone is removed under its DESTDIR, by BUILDING.md's command, then
#   the other without one; a directory there before the staged install stays;
# - cleaned: with the build tree removed and made anew after an install, the
#   uninstall removes it all, the directories that the install made too;
# - foreign: a record that names a path out of its place is refused, and
#   nothing is removed;
# - component: where nothing was installed there is nothing to uninstall; an
#   install of the library alone is removed by the command that its last
#   line gives;
# - changed: a file changed since the install is left, and named on the
#   last line, and one that is gone already is no error;
# - other_user: with a build tree of another user's (nobody's), under the
#   system's temporary directory, which that user can reach: root's install
#   into a prefix that only root may write, and the owner's own into
#   ~/.local, from the same tree; the owner's first command refuses, naming
#   each of root's files and why, and removes nothing anywhere; root's
#   removes root's install alone, and the owner's second command the
#   owner's; with the tree made anew after another install by root, root's
#   uninstall removes it; and the owner can remove the tree. It needs root,
#   and setpriv to act as nobody.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

set(top "${WORK_DIR}")
set(build "${WORK_DIR}/build/release")
set(prefix "${WORK_DIR}/my prefix 'Zoë'")
set(home "${WORK_DIR}/home 'Zoë'")
set(stage "${WORK_DIR}/st age")
# What runs a command as the owner of the build tree, where that is not this
# user: empty but for CASE other_user.
set(as_owner "")

# The files that the install wrote into the place given, as their records
# name them (those that the build tree's uninstall script names), each of
# which must be there, and the records themselves; and in out_module, how
# many of them the module's record names, 0 where the build has no module.
function(installed_files out place)
    file(STRINGS "${build}/uninstall.cmake" records REGEX "^set\\(records ")
    string(REGEX REPLACE "^set\\(records \\[==\\[(.*)\\]==\\]\\)$" "\\1" records "${records}")
    string(REPLACE "\\;" ";" records "${records}")
    set(files "")
    set(module 0)
    foreach(record IN LISTS records)
        set(record "${place}/${record}")
        if(NOT EXISTS "${record}")
            continue()
        endif()
        file(STRINGS "${record}" lines REGEX "^file ")
        list(TRANSFORM lines REPLACE "^file [0-9a-f]+ " "${place}/")
        list(APPEND files "${record}" ${lines})
        if(record MATCHES "/cmake/LinePrinter/install_record[.]txt$")
            list(LENGTH lines module)
        endif()
    endforeach()
    set(${out}_module ${module} PARENT_SCOPE)
    if(files STREQUAL "")
        message(FATAL_ERROR "no install into ${place} is recorded there")
    endif()
    foreach(file IN LISTS files)
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "the install recorded ${file}, which is not there")
        endif()
    endforeach()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Installs from the build tree into the prefix given, under the DESTDIR
# given ("": none), as the owner where AS_OWNER is given, with the further
# arguments of cmake --install; what it said is in said.
function(install_into into destdir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "AS_OWNER" "" "")
    set(user "")
    if(arg_AS_OWNER)
        set(user ${as_owner})
    endif()
    set(ENV{DESTDIR} "${destdir}")
    greeting_run(COMMAND ${user} "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}"
                --prefix "${into}" ${arg_UNPARSED_ARGUMENTS} OUTPUT output)
    unset(ENV{DESTDIR})
    set(said "${output}" PARENT_SCOPE)
endfunction()

# Runs a shell command from WORK_DIR under the DESTDIR given ("": none), and
# stores whether it succeeded in succeeded and what it said, its lines run
# together, in said.
function(run_shell command destdir succeeded said)
    if(NOT destdir STREQUAL "")
        set(ENV{DESTDIR} "${destdir}")
    endif()
    greeting_run(COMMAND ${as_owner} sh -c "${command}" WORKING_DIRECTORY "${top}"
                 RESULT status OUTPUT output ERROR output)
    unset(ENV{DESTDIR})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(${said} "${output}" PARENT_SCOPE)
    if(status STREQUAL "0")
        set(${succeeded} TRUE PARENT_SCOPE)
    else()
        set(${succeeded} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The README's uninstall commands: readme_mine (the first, for the
# configured prefix) and readme_home (the second, for ~/.local). CMake before
# 3.31 makes no target in a build tree whose path holds a #, and there the
# first is the script alone, as the install's last line gives it.
readme_block(readme_mine "the user who made it:")
readme_block(readme_home "the one in your home goes with:")
string(FIND "${top}" "#" hash)
if(NOT hash EQUAL -1 AND CMAKE_VERSION VERSION_LESS 3.31)
    set(readme_mine "cmake -P build/release/uninstall.cmake")
endif()

# Runs the uninstall command given (mine, home, or BUILDING.md's for the
# prefix given after PREFIX) under the DESTDIR given, and fails unless it
# succeeded, or, with REFUSES, unless it refused, saying that it removed
# nothing; what it said is in said.
function(uninstall which destdir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "REFUSES" "PREFIX" "")
    if(which STREQUAL "building")
        doc_block(command "${BUILDING}" "`DESTDIR` where that is set,")
        string(REPLACE "'" "'\\''" quoted "${arg_PREFIX}")
        string(REPLACE "<prefix>" "'${quoted}'" command "${command}")
    else()
        set(command "${readme_${which}}")
    endif()
    string(STRIP "${command}" command)
    run_shell("${command}" "${destdir}" succeeded output)
    if(arg_REFUSES AND succeeded)
        message(FATAL_ERROR "[${command}] did not refuse: ${output}")
    elseif(arg_REFUSES)
        expect_said("${output}" "Nothing was removed")
    elseif(NOT succeeded)
        message(FATAL_ERROR "[${command}] failed: ${output}")
    endif()
    set(said "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the text given holds the words given.
function(expect_said text words)
    string(FIND "${text}" "${words}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected the words [${words}], found: ${text}\n(the uninstall's "
                            "rules are cmake/Uninstall.cmake's)")
    endif()
endfunction()

# Fails unless each of the paths given exists, or, after GONE, does not.
function(expect_there)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "GONE")
    foreach(path IN LISTS arg_UNPARSED_ARGUMENTS)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${path} is gone, which had to stay (cmake/Uninstall.cmake): "
                                "the uninstall said: ${said}")
        endif()
    endforeach()
    foreach(path IN LISTS arg_GONE)
        if(EXISTS "${path}")
            message(FATAL_ERROR "${path} is still there, which had to go "
                                "(cmake/Uninstall.cmake): the uninstall said: ${said}")
        endif()
    endforeach()
endfunction()

# Fails unless the directory given holds exactly the entries given, relative
# to it, directories among them.
function(expect_holds dir)
    list_files(entries "${dir}" DIRECTORIES)
    set(expected "${ARGN}")
    list(SORT expected)
    if(NOT entries STREQUAL expected)
        message(FATAL_ERROR "${dir} holds [${entries}], not [${expected}] (cmake/Uninstall.cmake): "
                            "the uninstall said: ${said}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(options -DBUILD_TESTING=OFF -DGREETING_BUILD_PROGRAM=OFF)
if(CASE MATCHES "^(installed|cleaned|other_user|changed)$")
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
    set(nobody "${setpriv}" --reuid=65534 --regid=65534 --clear-groups --)
    set(as_owner ${nobody})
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
    set(prefix "${scratch}/my prefix 'Zoë'")
    set(home "${scratch}/owner/home 'Zoë'")
    file(MAKE_DIRECTORY "${top}" "${prefix}" "${home}")
    file(CHMOD "${scratch}" "${prefix}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
         OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    # Copied by commands of their own, which get no preloaded library: under
    # libfaketime, this script's own file(COPY) gave the copies the faked
    # time, and their build, whose clock is not faked, found them newer than
    # its build.ninja without end.
    greeting_run(COMMAND "${CMAKE_COMMAND}" -E copy "${SOURCE_DIR}/CHANGELOG.md"
                "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/LinePrinter"
                "${SOURCE_DIR}/LinePrinter.cppm" "${SOURCE_DIR}/main.cpp" "${top}")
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
set(ENV{HOME} "${home}")
file(MAKE_DIRECTORY "${home}")

# Configures and builds the build tree, as its owner, for the prefix that
# stands for /usr/local.
macro(configure_and_build)
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" -S "${source}" -B "${build}" ${build_options}
        ${options} "-DCMAKE_INSTALL_PREFIX=${prefix}")
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" --build "${build}" --config "${CONFIG}")
endmacro()
configure_and_build()

if(CASE STREQUAL "installed")
    # Directories that were there before, one empty, one with another's file.
    file(MAKE_DIRECTORY "${prefix}/share/man" "${prefix}/bin")
    file(WRITE "${prefix}/bin/other" "another's\n")
    install_into("${prefix}" "")
    installed_files(installed "${prefix}")
    install_into("${prefix}" "" --component greeting_Development)
    installed_files(again "${prefix}")
    if(NOT again STREQUAL installed)
        message(FATAL_ERROR "installed again in part, the records name [${again}], not "
                            "[${installed}] (cmake/InstallRecord.cmake)")
    endif()
    file(WRITE "${prefix}/share/doc/LinePrinter/NOTES" "another's\n")
    uninstall(mine "")
    math(EXPR count "9 + ${installed_module}")
    expect_said("${said}" "Removed ${count} files of greeting from ${prefix}; left "
                          "share/doc/LinePrinter (holds other files)")
    expect_there(GONE ${installed})
    expect_holds("${prefix}" bin bin/other share share/doc share/doc/LinePrinter
                 share/doc/LinePrinter/NOTES share/man)
    uninstall(mine "")
    expect_said("${said}" "Nothing to uninstall: no install of greeting is recorded in ${prefix}")
    # Into ~/.local, whose uninstall the install's last line gives too, and
    # which the README's second command removes, touching no other place.
    install_into("${prefix}" "")
    install_into("${home}/.local" "")
    string(REPLACE "'" "'\\''" script "${build}/uninstall.cmake")
    string(REPLACE "'" "'\\''" quoted "${home}/.local")
    expect_said("${said}" "To undo this install: cmake -P '${script}' --prefix '${quoted}'")
    installed_files(mine_files "${prefix}")
    installed_files(home_files "${home}/.local")
    uninstall(home "")
    expect_there(${mine_files} GONE ${home_files})
    expect_holds("${home}/.local")
    math(EXPR count "9 + ${home_files_module}")
    expect_said("${said}" "Removed ${count} files of greeting from ${home}/.local; left nothing")
    uninstall(mine "")
    expect_there(GONE ${mine_files})
elseif(CASE STREQUAL "staged")
    install_into("${prefix}" "")
    installed_files(real "${prefix}")
    # A directory that was there before the staged install, which stays.
    file(MAKE_DIRECTORY "${stage}${prefix}/share/pkgconfig")
    install_into("${prefix}" "${stage}")
    installed_files(staged "${stage}${prefix}")
    uninstall(building "${stage}/" PREFIX "${prefix}")
    math(EXPR count "6 + ${staged_module}")
    expect_said("${said}" "Removed ${count} files of greeting from ${stage}${prefix}; left nothing")
    expect_there(${real} GONE ${staged})
    expect_holds("${stage}${prefix}" share share/pkgconfig)
    uninstall(mine "")
    expect_there(GONE ${real})
elseif(CASE STREQUAL "cleaned")
    install_into("${prefix}" "")
    installed_files(installed "${prefix}")
    # The build tree removed and made anew, as after git clean.
    file(REMOVE_RECURSE "${WORK_DIR}/build")
    configure_and_build()
    uninstall(mine "")
    expect_there(GONE ${installed})
    expect_holds("${prefix}")
elseif(CASE STREQUAL "foreign")
    install_into("${prefix}" "")
    installed_files(installed "${prefix}")
    set(outside "${WORK_DIR}/outside.txt")
    file(WRITE "${outside}" "another's\n")
    file(SHA256 "${outside}" hash)
    file(APPEND "${prefix}/share/doc/LinePrinter/install_record.txt"
         "file ${hash} ../outside.txt\n")
    uninstall(mine "" REFUSES)
    expect_said("${said}" "names [../outside.txt]: it is not a record of an install of greeting")
    expect_there(${installed} "${outside}")
elseif(CASE STREQUAL "component")
    uninstall(mine "")
    expect_said("${said}" "Nothing to uninstall")
    # The install's last line gives the command that undoes it, which does.
    install_into("${prefix}" "" --component greeting_Development)
    if(NOT said MATCHES "\n-- To undo this install: ([^\n]+)\n$")
        message(FATAL_ERROR "the install's last line gives no command that undoes it "
                            "(cmake/InstallRecord.cmake): ${said}")
    endif()
    set(undo "${CMAKE_MATCH_1}")
    installed_files(installed "${prefix}")
    run_shell("${undo}" "" succeeded said)
    if(NOT succeeded)
        message(FATAL_ERROR "[${undo}] failed: ${said}")
    endif()
    expect_there(GONE ${installed})
    expect_holds("${prefix}")
elseif(CASE STREQUAL "changed")
    install_into("${prefix}" "")
    installed_files(installed "${prefix}")
    set(changed "${prefix}/share/pkgconfig/LinePrinter.pc")
    set(gone "${prefix}/include/LinePrinter/LinePrinter")
    file(APPEND "${changed}" "# edited since\n")
    file(REMOVE "${gone}")
    list(REMOVE_ITEM installed "${changed}" "${gone}")
    uninstall(mine "")
    math(EXPR count "7 + ${installed_module}")
    expect_said("${said}" "Removed ${count} files of greeting from ${prefix}; left "
                          "share/pkgconfig/LinePrinter.pc (changed since the install)")
    expect_there("${changed}" GONE ${installed})
elseif(CASE STREQUAL "other_user")
    # Root's install, and the owner's own into ~/.local.
    install_into("${prefix}" "")
    installed_files(roots "${prefix}")
    install_into("${home}/.local" "" AS_OWNER)
    installed_files(owners "${home}/.local")
    uninstall(mine "" REFUSES)
    expect_said("${said}" "This uninstall cannot remove these files:")
    foreach(file IN LISTS roots)
        expect_said("${said}" "${file}: ")
    endforeach()
    expect_said("${said}" "Permission denied")
    expect_said("${said}" "Run it as the user who installed there")
    expect_there(${roots} ${owners})
    # Root's uninstall removes root's install alone.
    set(as_owner "")
    uninstall(mine "")
    expect_there(${owners} GONE ${roots})
    set(as_owner ${nobody})
    uninstall(home "")
    expect_there(GONE ${owners})
    # Root's install again, and the owner's build tree removed, as git clean
    # would, and made anew: root's uninstall from it removes root's files.
    install_into("${prefix}" "")
    greeting_run(COMMAND ${as_owner} "${CMAKE_COMMAND}" -E rm -r "${top}/build")
    configure_and_build()
    set(as_owner "")
    uninstall(mine "")
    expect_there(GONE ${roots})
    # The owner can remove the whole tree, as git clean would, with nothing of
    # root's in it.
    greeting_run(COMMAND ${nobody} "${CMAKE_COMMAND}" -E rm -r "${top}/build")
    expect_there(GONE "${top}/build")
    file(REMOVE_RECURSE "${scratch}")
else()
    message(FATAL_ERROR "CASE is [${CASE}], not one of this script's")
endif()
