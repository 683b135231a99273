// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The tests' view of WebAssembly under Node.js, as Emscripten builds it with
// NODERAWFS: its file descriptors stand for the system's own, so files and
// devices are the system's, and a child is started by Node.js's
// child_process with those descriptors as its standard streams; what it does
// with them as Linux does is platform_posix.cpp's. What Node.js cannot do,
// lacks says.

#include "platform_posix.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <emscripten.h>
#include <unistd.h>

// Runs the program and arguments of the count words, each given by where it
// starts and its length in bytes, with the system's descriptors behind the
// descriptors input, output and error as its standard streams (-1: Node.js's
// /dev/null), within seconds, and writes how it ended, as run says it, or
// "cannot start: ..." into the size bytes at how (cut to fit). The child gets
// this environment less LD_PRELOAD and LD_AUDIT, and Node.js starts it with
// every signal at its default.
EM_JS_DEPS(greeting_spawn, "$UTF8ToString,$stringToUTF8");
// clang-format off
EM_JS(void, greeting_spawn, (const char *const *words, const int *lengths, int count,
                             int input, int output, int error, int seconds, char *how, int size), {
    const argv = [];
    for (let word = 0; word < count; ++word) {
        argv.push(UTF8ToString(HEAPU32[(words >> 2) + word], HEAP32[(lengths >> 2) + word]));
    }
    const system = (fd) => fd < 0 ? 'ignore' : FS.getStream(fd).nfd;
    const env = Object.assign({}, process.env);
    delete env.LD_PRELOAD;
    delete env.LD_AUDIT;
    const result = require('child_process').spawnSync(argv[0], argv.slice(1), {
        stdio: [system(input), system(output), system(error)], env, timeout: seconds * 1000,
        killSignal: 'SIGKILL'});
    let ended;
    if (result.error && result.error.code === 'ETIMEDOUT') {
        ended = 'did not exit within ' + seconds + ' seconds';
    } else if (result.error) {
        ended = 'cannot start: ' + result.error.message;
    } else if (result.signal) {
        ended = 'killed by ' + result.signal;
    } else {
        ended = 'exited with ' + result.status;
    }
    stringToUTF8(ended, how, size);
});
// clang-format on

namespace platform {

using posix::check;
using posix::fd;

namespace {

[[noreturn]] void unavailable(const char *what, Capability capability)
{
    throw std::logic_error(std::string(what) + ": " + lacks(capability));
}

} // namespace

std::string lacks(Capability capability)
{
    switch (capability) {
    case Capability::pipes:
        return "Node.js gives a program no pipe of the system's to hand to a child (Emscripten's "
               "pipes are inside the program)";
    case Capability::closedStreams:
        return "Node.js opens /dev/null in place of a standard stream that it starts without, so "
               "a program under it never finds one closed";
    case Capability::pipeSignal:
        return "Node.js ignores SIGPIPE, so a program under it that writes to a pipe without a "
               "reader fails with EPIPE, never ending by the signal";
    case Capability::messagePipes:
        return "Node.js has no packet pipe";
    case Capability::sealedFiles:
        return "Node.js has no file that cannot grow past its size";
    case Capability::sharedLibraryStatics:
        return "Emscripten builds no shared library here";
    case Capability::fullDevice:
        if (access("/dev/full", W_OK) != 0) {
            return "there is no /dev/full to write to here";
        }
        return "";
    default:
        return "";
    }
}

// A file of the system's temporary directory (Emscripten's environment is
// not the process's, so it is /tmp), unlinked once open.
Handle scratchFile()
{
    char name[] = "/tmp/greeting-test-XXXXXX";
    Handle file(check(mkstemp(name), "mkstemp"));
    check(unlink(name), "unlink");
    return file;
}

Pipe pipe()
{
    unavailable("pipe", Capability::pipes);
}

Pipe messagePipe()
{
    unavailable("messagePipe", Capability::messagePipes);
}

std::string readWaiting(const Handle &)
{
    unavailable("readWaiting", Capability::pipes);
}

std::vector<std::string> readMessages(const Handle &)
{
    unavailable("readMessages", Capability::messagePipes);
}

Handle fileWithRoomFor(std::size_t)
{
    unavailable("fileWithRoomFor", Capability::sealedFiles);
}

std::string run(const std::vector<std::string> &command, Streams streams,
                std::chrono::seconds deadline, PipeSignal pipeSignal)
{
    if (pipeSignal == PipeSignal::ignored) {
        unavailable("run with SIGPIPE ignored", Capability::pipeSignal);
    }
    std::vector<const char *> words;
    std::vector<int> lengths;
    for (const std::string &word : command) {
        words.push_back(word.data());
        lengths.push_back(static_cast<int>(word.size()));
    }
    char how[512];
    greeting_spawn(words.data(), lengths.data(), static_cast<int>(words.size()), fd(streams.in),
                   fd(streams.out), fd(streams.err), static_cast<int>(deadline.count()), how,
                   static_cast<int>(sizeof how));
    const std::string ended(how);
    if (ended.rfind("cannot start: ", 0) == 0) {
        throw std::runtime_error("spawnSync " + command.at(0) + ": " + ended);
    }
    return ended;
}

} // namespace platform
