// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The tests' view of a system that has no layer of its own yet: it can do
// none of what they may need, so every test that needs something of it is
// skipped, with this reason.

#include "platform.h"

#include <stdexcept>

namespace platform {

namespace {

[[noreturn]] void unavailable(const char *what)
{
    throw std::logic_error(std::string(what) + ": " + lacks(Capability::startPrograms));
}

} // namespace

std::string lacks(Capability)
{
    return "the tests have no platform layer for this system (tests/platform_<system>.cpp)";
}

const char *const lineEnd = "\n";

std::vector<std::string> arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void Handle::reset()
{
    native_ = none;
}

Handle emptyInput()
{
    unavailable("emptyInput");
}

Handle scratchFile()
{
    unavailable("scratchFile");
}

std::string contents(const Handle &)
{
    unavailable("contents");
}

Pipe pipe()
{
    unavailable("pipe");
}

Pipe messagePipe()
{
    unavailable("messagePipe");
}

void write(const Handle &, const std::string &)
{
    unavailable("write");
}

std::string readWaiting(const Handle &)
{
    unavailable("readWaiting");
}

std::vector<std::string> readMessages(const Handle &)
{
    unavailable("readMessages");
}

Handle fullDevice()
{
    unavailable("fullDevice");
}

Handle fileWithRoomFor(std::size_t)
{
    unavailable("fileWithRoomFor");
}

std::string run(const std::vector<std::string> &, Streams, std::chrono::seconds, PipeSignal)
{
    unavailable("run");
}

CapturedOutput::CapturedOutput()
{
    unavailable("CapturedOutput");
}

CapturedOutput::CapturedOutput(Handle)
{
    unavailable("CapturedOutput");
}

CapturedOutput::~CapturedOutput() = default;

void CapturedOutput::end()
{
    // Nothing was sent elsewhere, so nothing goes back.
    saved_ = -1;
}

std::string CapturedOutput::text() const
{
    unavailable("CapturedOutput::text");
}

} // namespace platform
