// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// What the layers of the systems whose handles are POSIX file descriptors
// (Linux, and Emscripten's under Node.js) share: platform_posix.cpp holds
// the functions of platform.h that they do alike, and this, its helpers.

#ifndef GREETING_TESTS_PLATFORM_POSIX_H
#define GREETING_TESTS_PLATFORM_POSIX_H

#include "platform.h"

#include <cerrno>
#include <system_error>

namespace platform {
namespace posix {

// Throws, naming the call and its reason, if error (an errno value) is set.
inline void throwIfError(int error, const char *call)
{
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), call);
    }
}

// Returns what a system call returned, or throws if it failed (returned -1).
template <typename Result> Result check(Result result, const char *call)
{
    if (result == -1) {
        throwIfError(errno, call);
    }
    return result;
}

// The descriptor that handle owns.
inline int fd(const Handle &handle)
{
    return static_cast<int>(handle.get());
}

} // namespace posix
} // namespace platform

#endif
