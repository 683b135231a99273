// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The functions of platform.h that the layers of systems with POSIX file
// descriptors do alike (platform_posix.h).

#include "platform_posix.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

using posix::check;
using posix::fd;
using posix::throwIfError;

const char *const lineEnd = "\n";

std::vector<std::string> arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void Handle::reset()
{
    if (native_ != none) {
        close(fd(*this));
    }
    native_ = none;
}

Handle emptyInput()
{
    return Handle(check(open("/dev/null", O_RDONLY | O_CLOEXEC), "open /dev/null"));
}

std::string contents(const Handle &file)
{
    check(lseek(fd(file), 0, SEEK_SET), "lseek");
    std::string data;
    char chunk[4096];
    while (const ssize_t n = check(read(fd(file), chunk, sizeof chunk), "read")) {
        data.append(chunk, static_cast<std::size_t>(n));
    }
    return data;
}

void write(const Handle &handle, const std::string &data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        done += static_cast<std::size_t>(
            check(::write(fd(handle), data.data() + done, data.size() - done), "write"));
    }
}

Handle fullDevice()
{
    return Handle(check(open("/dev/full", O_WRONLY | O_CLOEXEC), "open /dev/full"));
}

CapturedOutput::CapturedOutput() : CapturedOutput(scratchFile())
{
}

CapturedOutput::CapturedOutput(Handle file) : file_(std::move(file))
{
    if (file_.get() == Handle::none) {
        throw std::invalid_argument("CapturedOutput: no file to capture standard output in");
    }
    check(std::fflush(stdout), "fflush");
    saved_ = check(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3), "fcntl");
    if (dup2(fd(file_), STDOUT_FILENO) == -1) {
        const int error = errno;
        close(saved_);
        throwIfError(error, "dup2");
    }
}

// Should standard output fail to come back, end throws, and from here that
// ends the test program: nothing it reported after would be seen.
CapturedOutput::~CapturedOutput() // NOLINT(bugprone-exception-escape): as said above
{
    end();
}

void CapturedOutput::end()
{
    if (saved_ != -1) {
        check(std::fflush(stdout), "fflush");
        check(dup2(saved_, STDOUT_FILENO), "dup2");
        check(close(saved_), "close");
        saved_ = -1;
    }
}

std::string CapturedOutput::text() const
{
    return contents(file_);
}

} // namespace platform
