// What the program tests need of the system: the streams that the program is
// started with, and starting it as a child process. The tests are written
// against this alone; program_posix.cpp and program_windows.cpp implement it.
// A failed system call throws std::system_error, naming the call, and
// GoogleTest reports that as the test's failure.

#ifndef GREETING_TESTS_PROGRAM_H
#define GREETING_TESTS_PROGRAM_H

#include <cstddef>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace program {

#ifdef _WIN32
using Native = HANDLE;
#else
using Native = int;
#endif

// How a line of the program's text output ends here.
#ifdef _WIN32
constexpr const char *lineEnd = "\r\n";
#else
constexpr const char *lineEnd = "\n";
#endif

// Owns an open file, pipe end or device, and closes it when it goes out of
// scope. An empty one, as passed to run, means that the child has no such
// standard stream.
class Stream {
  public:
    Stream() = default;
    explicit Stream(Native native) : native_(native)
    {
    }
    Stream(Stream &&other) noexcept : native_(other.release())
    {
    }
    Stream &operator=(Stream &&other) noexcept
    {
        if (this != &other) {
            reset();
            native_ = other.release();
        }
        return *this;
    }
    ~Stream()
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

    static const Native none;

  private:
    Native native_ = none;
};

struct Pipe {
    Stream reader;
    Stream writer;
};

// A stream that reads as empty.
Stream emptyInput();
// A new file that nothing else sees, removed when it is closed.
Stream scratchFile();
// The whole of a file.
std::string contents(const Stream &file);
// A new pipe. Neither end is passed on to the program unless given to run.
Pipe pipe();
// A new pipe in which every write stays a message of its own.
Pipe messagePipe();
// Writes all of data.
void write(const Stream &stream, const std::string &data);
// What a pipe holds now, without waiting for more.
std::string readWaiting(const Stream &reader);
// Every message of a message pipe, one by one, until no writer is left.
std::vector<std::string> readMessages(const Stream &reader);
// A device on which every write fails because it is full.
Stream fullDevice();

// The child's standard input, output and error.
struct Streams {
    const Stream &in;
    const Stream &out;
    const Stream &err;
};

// Where the system has SIGPIPE, whether the child starts with it at its
// default (ending the program when it writes to a pipe without a reader) or
// ignored, as some parents leave it.
enum class PipeSignal { byDefault, ignored };

// Runs the program with the given arguments and standard streams, and says
// how it ended: "exited with N", or "killed by signal N". A program still
// running after a deadline is killed, and "did not exit within N seconds".
std::string run(const std::vector<std::string> &args, Streams streams,
                PipeSignal pipeSignal = PipeSignal::byDefault);

#ifndef _WIN32
// A file that holds exactly room bytes and cannot grow: writes within it
// succeed, and any write past it fails, as on a disk that fills up.
Stream fileWithRoomFor(std::size_t room);
#endif

} // namespace program

#endif
