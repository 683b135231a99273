// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The tests' view of Windows: handles, message-mode named pipes,
// CreateProcess and the exit code of the child, and the C runtime's
// descriptors for this process's own standard output. Text is UTF-8 here and
// UTF-16 in every call that takes a path or a command line, so that no
// character is lost to the ANSI code page.

#include "platform.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Needs the declarations of windows.h before it.
#include <shellapi.h>

namespace platform {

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

// Throws, naming the call, if the C runtime's call failed (returned -1).
int checkRuntime(int result, const char *call)
{
    if (result == -1) {
        throw std::system_error(errno, std::generic_category(), call);
    }
    return result;
}

HANDLE checkHandle(HANDLE handle, const char *call)
{
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        throwLastError(call);
    }
    return handle;
}

// UTF-8 text as UTF-16, and back.
std::wstring wide(const std::string &text)
{
    if (text.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    check(length != 0, "MultiByteToWideChar");
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    check(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, &result[0],
                              length) == length,
          "MultiByteToWideChar");
    return result;
}

std::string utf8(const std::wstring &text)
{
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    check(length != 0, "WideCharToMultiByte");
    std::string result(static_cast<std::size_t>(length), '\0');
    check(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &result[0], length, nullptr,
                              nullptr) == length,
          "WideCharToMultiByte");
    return result;
}

// The handle that handle owns.
HANDLE native(const Handle &handle)
{
    return reinterpret_cast<HANDLE>(handle.get());
}

Handle own(HANDLE handle)
{
    return Handle(reinterpret_cast<Handle::Native>(handle));
}

// A copy of handle, inheritable by a child if asked.
Handle duplicate(const Handle &handle, bool inheritable)
{
    HANDLE copy;
    check(DuplicateHandle(GetCurrentProcess(), native(handle), GetCurrentProcess(), &copy, 0,
                          inheritable, DUPLICATE_SAME_ACCESS),
          "DuplicateHandle");
    return own(copy);
}

// A handle that the child inherits, kept in copy, or none.
HANDLE inheritable(const Handle &handle, Handle &copy)
{
    if (handle.get() == Handle::none) {
        return nullptr;
    }
    copy = duplicate(handle, true);
    return native(copy);
}

// One argument as the C runtime of the child splits its command line: in
// quotes if it is empty or holds a space, tab, newline, vertical tab or quote;
// a quote, and the backslashes before a quote or the closing one, escaped by a
// backslash.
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

// A path as Windows names it. A path from the root of a Unix machine, as a
// build on one gives to the tests that run under wine, is on drive Z:, where
// wine shows that machine's root.
std::string windowsPath(std::string path)
{
    for (char &c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path.compare(0, 1, "\\") == 0 ? "Z:" + path : path;
}

// Wine's view of Linux's /dev/full, or INVALID_HANDLE_VALUE: Windows itself
// has no full device.
HANDLE openFullDevice()
{
    return CreateFileW(wide(windowsPath("/dev/full")).c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

std::string lacks(Capability capability)
{
    switch (capability) {
    case Capability::pipeSignal:
        return "Windows has no SIGPIPE";
    case Capability::sealedFiles:
        return "Windows has no file that refuses to grow past its size";
    case Capability::sharedLibraryStatics:
        return "each Windows DLL has static objects of inline functions of its own";
    case Capability::fullDevice: {
        const HANDLE device = openFullDevice();
        if (device == INVALID_HANDLE_VALUE) {
            return "Windows has no full device, and wine's Z:\\dev\\full is not here";
        }
        CloseHandle(device);
        return "";
    }
    default:
        return "";
    }
}

const char *const lineEnd = "\r\n";

// argv holds the arguments in the ANSI code page, which may lack characters
// of a path; the command line holds them all. GoogleTest has taken its flags
// out of argv, and they come before the others, so the arguments wanted are
// the last argc - 1 of the command line, after nothing but GoogleTest's flags.
std::vector<std::string> arguments(int argc, char **)
{
    int count = 0;
    LPWSTR *all = CommandLineToArgvW(GetCommandLineW(), &count);
    if (all == nullptr) {
        throwLastError("CommandLineToArgvW");
    }
    std::vector<std::wstring> words(all, all + count);
    LocalFree(all);
    if (static_cast<std::size_t>(argc) > words.size()) {
        throw std::logic_error("the command line holds fewer arguments than argv");
    }
    const std::size_t first = words.size() - static_cast<std::size_t>(argc - 1);
    for (std::size_t word = 1; word < first; ++word) {
        if (words[word].compare(0, 8, L"--gtest_") != 0) {
            throw std::logic_error("argument " + utf8(words[word]) +
                                   " comes before the program's and is no GoogleTest flag");
        }
    }
    std::vector<std::string> result;
    for (std::size_t word = first; word < words.size(); ++word) {
        result.push_back(utf8(words[word]));
    }
    return result;
}

void Handle::reset()
{
    if (native_ != none) {
        CloseHandle(native(*this));
    }
    native_ = none;
}

Handle emptyInput()
{
    return own(checkHandle(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr),
                           "CreateFile NUL"));
}

Handle scratchFile()
{
    wchar_t directory[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, directory) == 0) {
        throwLastError("GetTempPath");
    }
    if (GetTempFileNameW(directory, L"grt", 0, name) == 0) {
        throwLastError("GetTempFileName");
    }
    return own(checkHandle(
        CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr),
        "CreateFile"));
}

std::string contents(const Handle &file)
{
    check(SetFilePointer(native(file), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER,
          "SetFilePointer");
    std::string data;
    char chunk[4096];
    DWORD n;
    while (true) {
        check(ReadFile(native(file), chunk, sizeof chunk, &n, nullptr), "ReadFile");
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
    return Pipe{own(reader), own(writer)};
}

// A named pipe in message mode: each write is a message, and each read
// returns one.
Pipe messagePipe()
{
    static std::atomic<unsigned> count{0};
    const std::string name = "\\\\.\\pipe\\greeting-test-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(count++);
    Handle reader = own(checkHandle(
        CreateNamedPipeW(wide(name).c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0,
                         nullptr),
        "CreateNamedPipe"));
    Handle writer = own(checkHandle(
        CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        "CreateFile pipe"));
    return Pipe{std::move(reader), std::move(writer)};
}

void write(const Handle &handle, const std::string &data)
{
    DWORD n;
    check(WriteFile(native(handle), data.data(), static_cast<DWORD>(data.size()), &n, nullptr),
          "WriteFile");
    if (n != data.size()) {
        throw std::runtime_error("WriteFile wrote " + std::to_string(n) + " bytes of " +
                                 std::to_string(data.size()));
    }
}

std::string readWaiting(const Handle &reader)
{
    DWORD available;
    check(PeekNamedPipe(native(reader), nullptr, 0, nullptr, &available, nullptr), "PeekNamedPipe");
    std::string data(available, '\0');
    DWORD n = 0;
    if (available > 0) {
        check(ReadFile(native(reader), &data[0], available, &n, nullptr), "ReadFile");
    }
    data.resize(n);
    return data;
}

std::vector<std::string> readMessages(const Handle &reader)
{
    std::vector<std::string> messages;
    char chunk[4096];
    DWORD n;
    while (ReadFile(native(reader), chunk, sizeof chunk, &n, nullptr)) {
        messages.emplace_back(chunk, n);
    }
    if (GetLastError() != ERROR_BROKEN_PIPE) {
        throwLastError("ReadFile");
    }
    return messages;
}

Handle fullDevice()
{
    return own(checkHandle(openFullDevice(), "CreateFile Z:\\dev\\full"));
}

Handle fileWithRoomFor(std::size_t)
{
    throw std::logic_error("fileWithRoomFor: " + lacks(Capability::sealedFiles));
}

std::string run(const std::vector<std::string> &command, Streams streams,
                std::chrono::seconds deadline, PipeSignal)
{
    const std::string program = windowsPath(command.at(0));
    std::string commandLine = quoted(program);
    for (std::size_t arg = 1; arg < command.size(); ++arg) {
        commandLine += ' ' + quoted(command[arg]);
    }

    // Every inheritable handle of this process reaches the child: these
    // copies, which are closed again when this returns, and any that this
    // process inherited itself, such as the pipes that a test runner gave it
    // for its output. Every other handle here is made without inheritance.
    Handle copies[3];
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(streams.in, copies[0]);
    startup.hStdOutput = inheritable(streams.out, copies[1]);
    startup.hStdError = inheritable(streams.err, copies[2]);
    PROCESS_INFORMATION started;
    std::wstring wideCommandLine = wide(commandLine);
    check(CreateProcessW(wide(program).c_str(), &wideCommandLine[0], nullptr, nullptr, TRUE, 0,
                         nullptr, nullptr, &startup, &started),
          ("CreateProcess " + program).c_str());
    const Handle process = own(started.hProcess);
    const Handle thread = own(started.hThread);

    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(deadline);
    switch (WaitForSingleObject(native(process), static_cast<DWORD>(milliseconds.count()))) {
    case WAIT_OBJECT_0:
        break;
    case WAIT_TIMEOUT:
        check(TerminateProcess(native(process), 255), "TerminateProcess");
        check(WaitForSingleObject(native(process), INFINITE) == WAIT_OBJECT_0,
              "WaitForSingleObject");
        return "did not exit within " + std::to_string(deadline.count()) + " seconds";
    default:
        throwLastError("WaitForSingleObject");
    }
    DWORD code;
    check(GetExitCodeProcess(native(process), &code), "GetExitCodeProcess");
    return "exited with " + std::to_string(code);
}

// Standard output is the C runtime's descriptor 1, which both C's stdout and
// C++'s std::cout write to. It is pointed at a text-mode descriptor of the
// scratch file, as a console program's standard output is in text mode.
CapturedOutput::CapturedOutput() : CapturedOutput(scratchFile())
{
}

CapturedOutput::CapturedOutput(Handle file) : file_(std::move(file))
{
    if (file_.get() == Handle::none) {
        throw std::invalid_argument("CapturedOutput: no file to capture standard output in");
    }
    checkRuntime(std::fflush(stdout), "fflush");
    Handle copy = duplicate(file_, false);
    const int descriptor = checkRuntime(
        _open_osfhandle(static_cast<std::intptr_t>(copy.get()), _O_TEXT), "_open_osfhandle");
    copy.release(); // the descriptor owns it now
    saved_ = _dup(1);
    const bool redirected = saved_ != -1 && _dup2(descriptor, 1) != -1;
    const int error = errno;
    _close(descriptor);
    if (!redirected) {
        if (saved_ != -1) {
            _close(saved_);
        }
        throw std::system_error(error, std::generic_category(), "_dup2");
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
        checkRuntime(std::fflush(stdout), "fflush");
        checkRuntime(_dup2(saved_, 1), "_dup2");
        checkRuntime(_close(saved_), "_close");
        saved_ = -1;
    }
}

std::string CapturedOutput::text() const
{
    return contents(file_);
}

} // namespace platform
