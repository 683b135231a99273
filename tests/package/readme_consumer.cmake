# Builds the smallest project that README.md (README) shows, from the text of
# its two files there, against the LinePrinter found in PREFIX_PATH, linked
# with LINK_OPTIONS, and runs it: it must say what the README says it says.

include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

file(READ "${README}" readme)

# Stores in out the code block that follows the line that names file in
# README.md.
function(readme_block out file)
    set(label "`${file}`:\n\n```")
    string(FIND "${readme}" "${label}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "README.md shows no ${file}")
    endif()
    string(LENGTH "${label}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${readme}" ${start} -1 rest)
    string(FIND "${rest}" "\n" start)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "```" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    set(${out} "${block}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(file CMakeLists.txt main.cpp)
    readme_block(text myapp/${file})
    file(WRITE "${WORK_DIR}/myapp/${file}" "${text}")
endforeach()
list(JOIN LINK_OPTIONS " " link_options)
configure_project("${WORK_DIR}/myapp" "${WORK_DIR}/build" "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}"
    "-DCMAKE_EXE_LINKER_FLAGS=${link_options}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
run(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --config "${CONFIG}")
set(program "${WORK_DIR}/build/myapp${EXECUTABLE_SUFFIX}")
if(MULTI_CONFIG)
    set(program "${WORK_DIR}/build/${CONFIG}/myapp${EXECUTABLE_SUFFIX}")
endif()
run(COMMAND ${EMULATOR} "${program}" OUTPUT output)
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT output STREQUAL "Hello from myapp\n")
    message(FATAL_ERROR "the README's project wrote [${output}]")
endif()
