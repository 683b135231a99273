# Installs the build in BUILD_DIR with DESTDIR, whole and by component, and
# checks which files each install holds. Then it moves the development install
# to WORK_DIR/moved, where the consumer tests use it: they can only pass if
# nothing installed points back to where it was installed.

set(prefix /staged/prefix)
set(runtime bin/greeting share/man/man1/greeting.1)
set(development
    include/LinePrinter/LinePrinter
    share/cmake/LinePrinter/LinePrinterConfig.cmake
    share/cmake/LinePrinter/LinePrinterConfigVersion.cmake
    share/cmake/LinePrinter/LinePrinterTargets.cmake
    share/pkgconfig/LinePrinter.pc)

# Installs into destdir, with the further arguments of cmake --install given
# after expected, and fails unless exactly the expected files are there.
function(install_and_check destdir expected)
    set(ENV{DESTDIR} "${destdir}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${ARGN}
        COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${destdir}${prefix}" "${destdir}/*")
    list(SORT installed)
    list(SORT expected)
    if(NOT installed STREQUAL expected)
        message(FATAL_ERROR "cmake --install ${ARGN} gave\n  ${installed}\nand not\n  ${expected}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
install_and_check("${WORK_DIR}/whole" "${runtime};${development}")
install_and_check("${WORK_DIR}/runtime" "${runtime}" --component greeting_Runtime)
install_and_check("${WORK_DIR}/development" "${development}" --component greeting_Development)
file(RENAME "${WORK_DIR}/development${prefix}" "${WORK_DIR}/moved")
