# Checks that the consumer project and the test scripts share.

# Fails unless path and expected name the same file or directory; what names
# path in the message.
function(expect_same_path what path expected)
    file(REAL_PATH "${path}" real)
    file(REAL_PATH "${expected}" real_expected)
    if(NOT real STREQUAL real_expected)
        message(FATAL_ERROR "${what} is [${path}], not [${expected}]")
    endif()
endfunction()

# Fails unless the include directory dir holds the header LinePrinter alone,
# the same as the file header, so that a project that uses it finds no other
# file on that include path.
function(expect_header_alone dir header)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
    if(NOT entries STREQUAL "LinePrinter")
        message(FATAL_ERROR "the include directory ${dir} holds [${entries}], not LinePrinter alone")
    endif()
    file(SHA256 "${dir}/LinePrinter" got)
    file(SHA256 "${header}" expected)
    if(NOT got STREQUAL expected)
        message(FATAL_ERROR "${dir}/LinePrinter is not the header ${header}")
    endif()
endfunction()
