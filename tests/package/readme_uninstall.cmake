# Follows the README (README.md, the file README) through an install and its
# removal, in WORK_DIR, with a build tree at build/release configured from
# SOURCE_DIR as the README's run command does (the library alone, which is
# all that is needed here):
# - its uninstall command, run from there, removes every file that the
#   install wrote, and leaves a file of another's beside them;
# - a staged install's list names its files without the DESTDIR.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

# The files that the last install listed in the build tree build, a line each.
function(read_manifest out build)
    file(READ "${build}/install_manifest.txt" manifest)
    string(STRIP "${manifest}" manifest)
    string(REPLACE "\n" ";" manifest "${manifest}")
    set(${out} "${manifest}" PARENT_SCOPE)
endfunction()

set(build "${WORK_DIR}/build/release")
set(prefix "${WORK_DIR}/prefix")
configure_project("${SOURCE_DIR}" "${build}" -DBUILD_TESTING=OFF -DGREETING_BUILD_PROGRAM=OFF)
run(COMMAND "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}" --prefix "${prefix}")
read_manifest(installed "${build}")
if(NOT installed)
    message(FATAL_ERROR "the install listed no file in ${build}/install_manifest.txt")
endif()
set(others "${prefix}/include/other.h" "${prefix}/share/pkgconfig/other.pc")
foreach(other IN LISTS others)
    file(WRITE "${other}" "another's\n")
endforeach()

readme_block(uninstall "directory that holds `build/`, this removes them:")
time_left(deadline)
execute_process(COMMAND sh -c "${uninstall}" WORKING_DIRECTORY "${WORK_DIR}" INPUT_FILE /dev/null
                TIMEOUT ${deadline} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "the README's uninstall [${uninstall}] ended with [${status}]: ${errors}")
endif()
foreach(file IN LISTS installed)
    if(EXISTS "${file}")
        message(FATAL_ERROR "the README's uninstall left ${file}")
    endif()
endforeach()
foreach(other IN LISTS others)
    if(NOT EXISTS "${other}")
        message(FATAL_ERROR "the README's uninstall removed ${other}, "
                            "which the install did not write")
    endif()
endforeach()

set(ENV{DESTDIR} "${WORK_DIR}/stage")
run(COMMAND "${CMAKE_COMMAND}" --install "${build}" --config "${CONFIG}" --prefix "${prefix}")
read_manifest(staged "${build}")
if(NOT staged STREQUAL installed)
    message(FATAL_ERROR "the staged install listed [${staged}], not [${installed}]")
endif()
