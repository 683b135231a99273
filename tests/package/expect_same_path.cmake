# Fails unless path and expected name the same file or directory; what names
# path in the message.
function(expect_same_path what path expected)
    file(REAL_PATH "${path}" real)
    file(REAL_PATH "${expected}" real_expected)
    if(NOT real STREQUAL real_expected)
        message(FATAL_ERROR "${what} is [${path}], not [${expected}]")
    endif()
endfunction()
