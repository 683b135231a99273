# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# Install rules: the program and its manual page (component greeting_Runtime),
# and the LinePrinter package for CMake and pkg-config (greeting_Development),
# each with the licence, in a documentation directory of its own, so that the
# two components share no file and can go into two packages. Installed files
# refer to each other by paths relative to the prefix, so an installed tree
# still works when it is moved; only install directories given as absolute
# paths are taken as they are. Each component's install leaves a record of
# what it wrote beside its licence, for the uninstall (cmake/Uninstall.cmake).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The extensionless header gets a directory of its own rather than a place
# among the system's top-level headers.
set(LINEPRINTER_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/LinePrinter")
set(LINEPRINTER_CMAKEDIR "${CMAKE_INSTALL_DATADIR}/cmake/LinePrinter")
# The library's documentation directory, beside the program's in
# CMAKE_INSTALL_DOCDIR, where a distribution's policy may want another. A
# STRING, since CMake would make a relative PATH given with -D absolute.
set(LINEPRINTER_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/LinePrinter" CACHE STRING
    "The library's documentation directory, for its licence (relative to the prefix, or absolute)")
set(LINEPRINTER_DOCDIR "${LINEPRINTER_INSTALL_DOCDIR}")
set(licence "${PROJECT_SOURCE_DIR}/LICENSES/BSL-1.0.txt")

# Each component's rules stand between two steps of cmake/InstallRecord.cmake:
# the first notes which of its directories are not there yet, the second
# records in the place what its rules wrote. The record's name, relative to
# the prefix or absolute, in records.
set(record_name install_record.txt)
set(records "")
macro(record_step step component)
    install(CODE "set(record_step ${step})
                  set(record_component ${component})
                  set(record_file [==[${ARGV2}/${record_name}]==])
                  set(record_directories [==[${ARGN}]==])
                  set(record_tree [==[${PROJECT_BINARY_DIR}]==])"
            COMPONENT ${component})
    install(SCRIPT cmake/InstallRecord.cmake COMPONENT ${component})
endmacro()
if(TARGET greeting)
    set(directories "${CMAKE_INSTALL_DOCDIR}" "${CMAKE_INSTALL_BINDIR}"
        "${CMAKE_INSTALL_MANDIR}/man1")
    record_step(begin greeting_Runtime ${directories})
    install(TARGETS greeting
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT greeting_Runtime)
    # The manual page's date is that of its version in CHANGELOG.md, which
    # every version has.
    string(REPLACE "." "[.]" version "${PROJECT_VERSION}")
    set(changelog "${PROJECT_SOURCE_DIR}/CHANGELOG.md")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    file(STRINGS "${changelog}" released REGEX "^## \\[${version}\\] - [0-9]+-[0-9]+-[0-9]+$")
    if(NOT released MATCHES "([0-9]+-[0-9]+-[0-9]+)$")
        message(FATAL_ERROR "CHANGELOG.md has no line \"## [${PROJECT_VERSION}] - <date>\" "
                            "for this version")
    endif()
    set(GREETING_RELEASE_DATE "${CMAKE_MATCH_1}")
    configure_file(man/greeting.1.in greeting.1 @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/greeting.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT greeting_Runtime)
    install(FILES "${licence}" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME LICENSE
        COMPONENT greeting_Runtime)
    record_step(write greeting_Runtime ${directories})
    list(APPEND records "${CMAKE_INSTALL_DOCDIR}/${record_name}")
endif()

# The module, a component of its own, since its library is built for one
# architecture: its source, which each consumer's build compiles with its own
# compiler and flags, and its library and CMake targets in the library
# directory. Its targets are a file of their own, which the package's
# configuration loads only for a CMake that can use them.
set(LINEPRINTER_MODULE_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/LinePrinter")
if(TARGET LinePrinterModule)
    set(directories "${LINEPRINTER_MODULE_CMAKEDIR}" "${LINEPRINTER_MODULE_CMAKEDIR}/module"
        "${CMAKE_INSTALL_DATADIR}/LinePrinter")
    record_step(begin greeting_Module ${directories})
    install(TARGETS LinePrinterModule EXPORT LinePrinterModuleTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT greeting_Module
        FILE_SET CXX_MODULES DESTINATION "${CMAKE_INSTALL_DATADIR}/LinePrinter"
        COMPONENT greeting_Module)
    install(EXPORT LinePrinterModuleTargets
        NAMESPACE LinePrinter::
        DESTINATION "${LINEPRINTER_MODULE_CMAKEDIR}"
        CXX_MODULES_DIRECTORY module
        COMPONENT greeting_Module)
    record_step(write greeting_Module ${directories})
    list(APPEND records "${LINEPRINTER_MODULE_CMAKEDIR}/${record_name}")
endif()

set(directories "${LINEPRINTER_DOCDIR}" "${LINEPRINTER_INCLUDEDIR}" "${LINEPRINTER_CMAKEDIR}"
    "${CMAKE_INSTALL_DATADIR}/pkgconfig")
record_step(begin greeting_Development ${directories})

install(FILES LinePrinter DESTINATION "${LINEPRINTER_INCLUDEDIR}" COMPONENT greeting_Development)
install(FILES "${licence}" DESTINATION "${LINEPRINTER_DOCDIR}" RENAME LICENSE
    COMPONENT greeting_Development)
install(TARGETS LinePrinter EXPORT LinePrinterTargets INCLUDES DESTINATION "${LINEPRINTER_INCLUDEDIR}")
install(EXPORT LinePrinterTargets
    NAMESPACE LinePrinter::
    DESTINATION "${LINEPRINTER_CMAKEDIR}"
    COMPONENT greeting_Development)
# The build tree is a package too, with the source tree's header: a project can
# use it as it is, with LinePrinter_DIR or CMAKE_PREFIX_PATH set to it.
export(EXPORT LinePrinterTargets
    NAMESPACE LinePrinter::
    FILE "${PROJECT_BINARY_DIR}/LinePrinterTargets.cmake")

configure_package_config_file(cmake/LinePrinterConfig.cmake.in LinePrinterConfig.cmake
    INSTALL_DESTINATION "${LINEPRINTER_CMAKEDIR}" PATH_VARS LINEPRINTER_MODULE_CMAKEDIR)
# Nothing is compiled, so one installed package serves every architecture.
write_basic_package_version_file(LinePrinterConfigVersion.cmake
    COMPATIBILITY SameMajorVersion
    ARCH_INDEPENDENT)
install(FILES
    "${PROJECT_BINARY_DIR}/LinePrinterConfig.cmake"
    "${PROJECT_BINARY_DIR}/LinePrinterConfigVersion.cmake"
    DESTINATION "${LINEPRINTER_CMAKEDIR}"
    COMPONENT greeting_Development)

# The .pc file finds the prefix from its own place, not from a path fixed now,
# when it lies under the prefix; an absolute directory, as some distributions
# give, goes into it as it is. pkg-config parts a value at blanks and reads
# quotes, backslashes, ${variables} and # comments in it, so each of those
# characters of a path is escaped with a backslash.
function(pc_path out path)
    string(REGEX REPLACE "([ \t'\"\\\\$#])" "\\\\\\1" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
    pc_path(LINEPRINTER_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_DATADIR}/pkgconfig" "/prefix")
    string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
    pc_path(pc_to_prefix "${pc_to_prefix}")
    set(LINEPRINTER_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
pc_path(LINEPRINTER_PC_INCLUDEDIR "${LINEPRINTER_INCLUDEDIR}")
if(NOT IS_ABSOLUTE "${LINEPRINTER_INCLUDEDIR}")
    string(PREPEND LINEPRINTER_PC_INCLUDEDIR "\${prefix}/")
endif()
configure_file(cmake/LinePrinter.pc.in LinePrinter.pc @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/LinePrinter.pc"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/pkgconfig"
    COMPONENT greeting_Development)

record_step(write greeting_Development ${directories})
list(APPEND records "${LINEPRINTER_DOCDIR}/${record_name}")

# cmake --build <tree> --target uninstall runs the uninstall script written
# here, for the configured prefix; cmake -P <script> --prefix <prefix> for
# another. CMake before 3.31 refuses a custom target in a build tree whose
# path holds a #; there only the script serves.
if(PROJECT_IS_TOP_LEVEL)
    set(uninstall "${PROJECT_BINARY_DIR}/uninstall.cmake")
    file(WRITE "${uninstall}"
         "# Removes an install of greeting: cmake -P <this file> [--prefix <prefix>]\n"
         "set(configured_prefix [==[${CMAKE_INSTALL_PREFIX}]==])\n"
         "set(records [==[${records}]==])\n"
         "include([==[${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake]==])\n")
    string(FIND "${PROJECT_BINARY_DIR}" "#" hash)
    if(hash EQUAL -1 OR NOT CMAKE_VERSION VERSION_LESS 3.31)
        add_custom_target(uninstall COMMAND "${CMAKE_COMMAND}" -P "${uninstall}" VERBATIM
                          COMMENT "Uninstalling greeting from its prefix")
    else()
        message(STATUS "greeting: CMake ${CMAKE_VERSION} makes no uninstall target where the "
                       "path holds a #:")
        message(STATUS "greeting: an install gives the command that undoes it")
    endif()
endif()
