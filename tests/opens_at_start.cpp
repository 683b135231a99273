// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// A library to preload, which opens a file as each program starts, as a test
// runner's preloaded libraries may (libfaketime under reprotest does): where
// the program's standard output is closed, the file takes its number.

#include <fcntl.h>

namespace {

[[gnu::constructor]] void openAtStart()
{
    // Left open for the life of the process, as such a library's files are.
    static_cast<void>(open("/dev/null", O_WRONLY | O_CLOEXEC));
}

} // namespace
