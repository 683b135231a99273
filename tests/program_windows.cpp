// The program tests' view of Windows: handles, CreateProcess, and the exit
// code of the child.

#include "program.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

namespace program {

namespace {

[[noreturn]] void throwLastError(const std::string &call)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), call);
}

void check(BOOL succeeded, const char *call)
{
    if (!succeeded) {
        throwLastError(call);
    }
}

HANDLE checkHandle(HANDLE handle, const char *call)
{
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        throwLastError(call);
    }
    return handle;
}

// A handle that the child inherits, or none.
HANDLE inheritable(const Stream &stream, Stream &copy)
{
    if (stream.get() == Stream::none) {
        return nullptr;
    }
    HANDLE duplicate;
    check(DuplicateHandle(GetCurrentProcess(), stream.get(), GetCurrentProcess(), &duplicate, 0,
                          TRUE, DUPLICATE_SAME_ACCESS),
          "DuplicateHandle");
    copy = Stream(duplicate);
    return duplicate;
}

// One argument as the C runtime of the child splits its command line: in
// quotes if it is empty or holds a space, tab or quote; a quote, and the
// backslashes before a quote or the closing one, escaped by a backslash.
std::string quoted(const std::string &arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        return arg;
    }
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        result += c;
        backslashes = 0;
    }
    result.append(2 * backslashes, '\\');
    return result + '"';
}

// A path of this machine as Windows names it. The tests are built on a Unix
// machine and run under wine, which shows that machine's root as drive Z:.
std::string windowsPath(std::string path)
{
    for (char &c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path.compare(0, 1, "\\") == 0 ? "Z:" + path : path;
}

} // namespace

const Native Stream::none = INVALID_HANDLE_VALUE;

void Stream::reset()
{
    if (native_ != none) {
        CloseHandle(native_);
    }
    native_ = none;
}

Stream emptyInput()
{
    return Stream(checkHandle(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr),
                              "CreateFile NUL"));
}

Stream scratchFile()
{
    char directory[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    if (GetTempPathA(sizeof directory, directory) == 0) {
        throwLastError("GetTempPath");
    }
    if (GetTempFileNameA(directory, "grt", 0, name) == 0) {
        throwLastError("GetTempFileName");
    }
    return Stream(checkHandle(
        CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr),
        "CreateFile"));
}

std::string contents(const Stream &file)
{
    check(SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER,
          "SetFilePointer");
    std::string data;
    char chunk[4096];
    DWORD n;
    while (true) {
        check(ReadFile(file.get(), chunk, sizeof chunk, &n, nullptr), "ReadFile");
        if (n == 0) {
            return data;
        }
        data.append(chunk, n);
    }
}

Pipe pipe()
{
    HANDLE reader;
    HANDLE writer;
    check(CreatePipe(&reader, &writer, nullptr, 0), "CreatePipe");
    return Pipe{Stream(reader), Stream(writer)};
}

// A named pipe in message mode: each write is a message, and each read
// returns one.
Pipe messagePipe()
{
    static std::atomic<unsigned> count{0};
    const std::string name = "\\\\.\\pipe\\greeting-test-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(count++);
    Stream reader(checkHandle(
        CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0,
                         nullptr),
        "CreateNamedPipe"));
    Stream writer(
        checkHandle(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                    "CreateFile pipe"));
    return Pipe{std::move(reader), std::move(writer)};
}

void write(const Stream &stream, const std::string &data)
{
    DWORD n;
    check(WriteFile(stream.get(), data.data(), static_cast<DWORD>(data.size()), &n, nullptr),
          "WriteFile");
    if (n != data.size()) {
        throw std::runtime_error("WriteFile wrote " + std::to_string(n) + " bytes of " +
                                 std::to_string(data.size()));
    }
}

std::string readWaiting(const Stream &reader)
{
    DWORD available;
    check(PeekNamedPipe(reader.get(), nullptr, 0, nullptr, &available, nullptr), "PeekNamedPipe");
    std::string data(available, '\0');
    DWORD n = 0;
    if (available > 0) {
        check(ReadFile(reader.get(), &data[0], available, &n, nullptr), "ReadFile");
    }
    data.resize(n);
    return data;
}

std::vector<std::string> readMessages(const Stream &reader)
{
    std::vector<std::string> messages;
    char chunk[4096];
    DWORD n;
    while (ReadFile(reader.get(), chunk, sizeof chunk, &n, nullptr)) {
        messages.emplace_back(chunk, n);
    }
    if (GetLastError() != ERROR_BROKEN_PIPE) {
        throwLastError("ReadFile");
    }
    return messages;
}

// Wine's view of Linux's /dev/full. Windows itself has no such device.
Stream fullDevice()
{
    return Stream(checkHandle(CreateFileA(windowsPath("/dev/full").c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr),
                              "CreateFile /dev/full"));
}

// How long the program may take. It needs a few milliseconds, even under an
// emulator; one still running after this is killed.
constexpr DWORD deadlineSeconds = GREETING_DEADLINE_SECONDS;

std::string run(const std::vector<std::string> &args, Streams streams, PipeSignal)
{
    const std::string program = windowsPath(GREETING_COMMAND);
    std::string commandLine = quoted(program);
    for (const std::string &arg : args) {
        commandLine += ' ' + quoted(arg);
    }

    // Only the handles made inheritable here reach the child; they are closed
    // again when this returns.
    Stream copies[3];
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(streams.in, copies[0]);
    startup.hStdOutput = inheritable(streams.out, copies[1]);
    startup.hStdError = inheritable(streams.err, copies[2]);
    PROCESS_INFORMATION started;
    check(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                         nullptr, &startup, &started),
          ("CreateProcess " + program).c_str());
    const Stream process(started.hProcess);
    const Stream thread(started.hThread);

    switch (WaitForSingleObject(process.get(), deadlineSeconds * 1000)) {
    case WAIT_OBJECT_0:
        break;
    case WAIT_TIMEOUT:
        check(TerminateProcess(process.get(), 255), "TerminateProcess");
        check(WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0, "WaitForSingleObject");
        return "did not exit within " + std::to_string(deadlineSeconds) + " seconds";
    default:
        throwLastError("WaitForSingleObject");
    }
    DWORD code;
    check(GetExitCodeProcess(process.get(), &code), "GetExitCodeProcess");
    return "exited with " + std::to_string(code);
}

} // namespace program
