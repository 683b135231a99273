// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The tests' platform layer: what the tests need of the system they run on,
// and which of it this system can do. The tests are written against this
// alone; platform_linux.cpp, platform_windows.cpp, platform_emscripten.cpp
// (WebAssembly under Node.js) and, for a system without a layer of its own,
// platform_none.cpp implement it.
// A failed system call throws std::system_error, naming the call, and
// GoogleTest reports that as the test's failure.

#ifndef GREETING_TESTS_PLATFORM_H
#define GREETING_TESTS_PLATFORM_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What a test may need that not every system can do.
enum class Capability {
    startPrograms, // start a program as a child, with standard streams of our choosing
    pipes,         // a pipe of the system's, whose ends a child can be given
    closedStreams, // a child started without a standard stream finds it closed
    captureOutput, // send this process's own standard output to a file
    pipeSignal,    // SIGPIPE, which ends a program that writes to a pipe without a reader
    sealedFiles,   // a file that cannot grow past the size it has
    fullDevice,    // a device on which every write fails because it is full
    messagePipes,  // a pipe in which every write stays a message of its own
    // a shared library with the static objects of inline functions that the
    // program has, which a dynamic linker that merges them gives
    sharedLibraryStatics,
};

// Why this system cannot do what capability names, or "" if it can.
std::string lacks(Capability capability);

// Skips the running test, with its reason, unless this system can do what
// capability names. It is one statement, as GoogleTest's own assertions are:
// the switch keeps an else that follows it from binding to its if.
#define SKIP_UNLESS(capability)                                                                    \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (const std::string missing = ::platform::lacks(capability); missing.empty()) {          \
        } else                                                                                     \
            GTEST_SKIP() << missing

// How a line of text output ends here.
extern const char *const lineEnd;

// The arguments of this program after its name, as main got them in argc and
// argv once GoogleTest took out its own flags, in UTF-8 on every system.
std::vector<std::string> arguments(int argc, char **argv);

// Owns a file descriptor or handle of the system: an open file, pipe end or
// device, closed when it goes out of scope. An empty one, as passed to run,
// means that the child has no such standard stream.
class Handle {
  public:
    // A descriptor (a small number) or a handle (a pointer), whichever the
    // system uses. Neither is ever -1, which stands for none.
    using Native = std::intptr_t;
    static constexpr Native none = -1;

    Handle() = default;
    explicit Handle(Native native) : native_(native)
    {
    }
    Handle(Handle &&other) noexcept : native_(other.release())
    {
    }
    Handle &operator=(Handle &&other) noexcept
    {
        if (this != &other) {
            reset();
            native_ = other.release();
        }
        return *this;
    }
    ~Handle()
    {
        reset();
    }
    Native get() const
    {
        return native_;
    }
    Native release()
    {
        const Native native = native_;
        native_ = none;
        return native;
    }
    void reset();

  private:
    Native native_ = none;
};

struct Pipe {
    Handle reader;
    Handle writer;
};

// A stream that reads as empty.
Handle emptyInput();
// A new file that nothing else sees, removed when it is closed.
Handle scratchFile();
// The whole of a file.
std::string contents(const Handle &file);
// A new pipe. Neither end is passed on to a child unless given to run.
Pipe pipe();
// A new pipe in which every write stays a message of its own (messagePipes).
Pipe messagePipe();
// Writes all of data.
void write(const Handle &handle, const std::string &data);
// What a pipe holds now, without waiting for more.
std::string readWaiting(const Handle &reader);
// Every message of a message pipe, one by one, until no writer is left.
std::vector<std::string> readMessages(const Handle &reader);
// A device on which every write fails because it is full (fullDevice).
Handle fullDevice();
// A file that holds exactly room bytes and cannot grow: writes within it
// succeed, and any write past it fails, as on a disk that fills up
// (sealedFiles).
Handle fileWithRoomFor(std::size_t room);

// A child's standard input, output and error.
struct Streams {
    const Handle &in;
    const Handle &out;
    const Handle &err;
};

// Where the system has SIGPIPE, whether the child starts with it at its
// default (ending the program when it writes to a pipe without a reader) or
// ignored, as some parents leave it. Elsewhere both are the same.
enum class PipeSignal { byDefault, ignored };

// Runs command (a program, found in PATH if it names no directory, and its
// arguments) with the given standard streams (startPrograms), and says how it
// ended: "exited with N", or "killed by SIGNAME" (as "killed by SIGPIPE"). A
// program still running after the deadline is killed, and "did not exit
// within N seconds". It gets this process's environment, less what would
// have the dynamic loader put other code into it (LD_PRELOAD, LD_AUDIT),
// which may open files in place of a stream that the test closed.
std::string run(const std::vector<std::string> &command, Streams streams,
                std::chrono::seconds deadline, PipeSignal pipeSignal = PipeSignal::byDefault);

// Sends this process's standard output to a scratch file, or to the file
// given, for as long as it lives, then back to where it went before
// (captureOutput). Whatever writes to standard output must be flushed before
// either.
class CapturedOutput {
  public:
    CapturedOutput();
    explicit CapturedOutput(Handle file);
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;
    // Should standard output fail to come back, this ends the test program.
    ~CapturedOutput(); // NOLINT(bugprone-exception-escape): as said above
    // Ends the capture early.
    void end();
    // What the file holds: what was written to standard output meanwhile.
    std::string text() const;

  private:
    Handle file_;
    int saved_ = -1; // the C library's descriptor of where it went before
};

} // namespace platform

#endif
