# Install rules: the program and its manual page (component greeting_Runtime),
# and the LinePrinter package for CMake and pkg-config (greeting_Development).
# Installed files refer to each other by paths relative to the prefix, so an
# installed tree still works when it is moved; only install directories given
# as absolute paths are taken as they are.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(TARGET greeting)
    install(TARGETS greeting
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT greeting_Runtime)
    configure_file(man/greeting.1.in greeting.1 @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/greeting.1"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT greeting_Runtime)
endif()

# The extensionless header gets a directory of its own rather than a place
# among the system's top-level headers.
set(LINEPRINTER_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/LinePrinter")
set(LINEPRINTER_CMAKEDIR "${CMAKE_INSTALL_DATADIR}/cmake/LinePrinter")

install(FILES LinePrinter DESTINATION "${LINEPRINTER_INCLUDEDIR}" COMPONENT greeting_Development)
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
    INSTALL_DESTINATION "${LINEPRINTER_CMAKEDIR}")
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
