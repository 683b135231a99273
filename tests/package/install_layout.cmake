# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Installs this project as a package build does, for the tests that use the
# installed LinePrinter, all in WORK_DIR:
# - from BUILD_DIR, a build of this project; without it, from one configured
#   in WORK_DIR/build with the cache options in OPTIONS and no tests, from a
#   copy of what it needs of SOURCE_DIR, as a distribution builds from its
#   source package (CMake would also refuse an absolute install directory in
#   the source tree, where this project's build tree may be), by this
#   machine's own compiler if HOST is set;
# - with --prefix PREFIX, staged with DESTDIR, once by component
#   greeting_Development and, if RUNTIME is given, once whole and once by
#   component greeting_Runtime;
# - each install must hold exactly the files expected of it (DEVELOPMENT,
#   RUNTIME, MODULE where the build has the module, or all), named relative
#   to CONFIGURED, the directory that the installed tree was configured to
#   be in (PREFIX, or one above it); CMake names the files of the module's
#   exported targets after the configuration, so that any further file in
#   MODULE_CMAKEDIR, the directory of those that MODULE names, is one of them;
# - then CONFIGURED of the development install is moved to DESTINATION, and
#   that of the whole install to WHOLE_DESTINATION, as a package manager
#   unpacks a package.

if(HOST)
    foreach(setting CXX CXX_FLAGS LINK_FLAGS TOOLCHAIN EMULATOR)
        set(${setting} "")
    endforeach()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT BUILD_DIR)
    set(BUILD_DIR "${WORK_DIR}/build")
    set(sources CHANGELOG.md CMakeLists.txt LICENSES LinePrinter LinePrinter.cppm main.cpp cmake
        man)
    list(TRANSFORM sources PREPEND "${SOURCE_DIR}/")
    file(COPY ${sources} DESTINATION "${WORK_DIR}/source")
    configure_project("${WORK_DIR}/source" "${BUILD_DIR}" -DBUILD_TESTING=OFF ${OPTIONS})
endif()

# Installs into destdir, with the further arguments of cmake --install given
# after expected, fails unless exactly the expected files are there, and moves
# the installed tree to destination.
function(install_and_move destdir expected destination)
    set(ENV{DESTDIR} "${destdir}")
    greeting_run(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
                --prefix "${PREFIX}" ${ARGN} OUTPUT said)
    list_files(installed "${destdir}")
    string(REGEX REPLACE "^/" "" configured "${CONFIGURED}")
    list(TRANSFORM expected PREPEND "${configured}/")
    set(module_targets "${configured}/${MODULE_CMAKEDIR}/LinePrinterModuleTargets.cmake")
    if(MODULE AND module_targets IN_LIST expected)
        foreach(file IN LISTS installed)
            string(FIND "${file}" "${configured}/${MODULE_CMAKEDIR}/" at)
            if(at EQUAL 0 AND NOT file IN_LIST expected)
                list(APPEND expected "${file}")
            endif()
        endforeach()
    endif()
    list(SORT expected)
    if(NOT installed STREQUAL expected)
        message(FATAL_ERROR "expected cmake --install ${ARGN} to give\n  ${expected}\nfound\n  "
                            "${installed}\n(the install rules of cmake/Install.cmake; the "
                            "files expected, add_layout in tests/package/CMakeLists.txt); "
                            "the install said:\n${said}")
    endif()
    if(destination)
        get_filename_component(parent "${destination}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(RENAME "${destdir}${CONFIGURED}" "${destination}")
    endif()
endfunction()

set(staged "${WORK_DIR}/staged")
if(RUNTIME)
    set(whole ${RUNTIME} ${DEVELOPMENT} ${MODULE})
    install_and_move("${staged}/whole" "${whole}" "${WHOLE_DESTINATION}")
    install_and_move("${staged}/runtime" "${RUNTIME}" "" --component greeting_Runtime)
endif()
if(MODULE)
    install_and_move("${staged}/module" "${MODULE}" "" --component greeting_Module)
endif()
install_and_move("${staged}/development" "${DEVELOPMENT}" "${DESTINATION}"
                 --component greeting_Development)
