// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The tests' view of Linux: memfd files, packet pipes, posix_spawn, and the
// wait status of the child; its file descriptors are platform_posix.cpp's.

#include "platform_posix.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

using posix::check;
using posix::fd;
using posix::throwIfError;

namespace {

Pipe newPipe(int flags)
{
    int ends[2];
    check(pipe2(ends, O_CLOEXEC | flags), "pipe2");
    return Pipe{Handle(ends[0]), Handle(ends[1])};
}

// What posix_spawn is told to do in the child, released when done.
struct SpawnPlan {
    SpawnPlan()
    {
        throwIfError(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
        throwIfError(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
    }
    SpawnPlan(const SpawnPlan &) = delete;
    SpawnPlan &operator=(const SpawnPlan &) = delete;
    ~SpawnPlan()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// Ignores SIGPIPE, if asked to, for as long as it lives.
class PipeSignalIgnored {
  public:
    explicit PipeSignalIgnored(bool ignore) : active(ignore)
    {
        if (active) {
            struct sigaction action = {};
            action.sa_handler = SIG_IGN;
            check(sigaction(SIGPIPE, &action, &saved), "sigaction");
        }
    }
    PipeSignalIgnored(const PipeSignalIgnored &) = delete;
    PipeSignalIgnored &operator=(const PipeSignalIgnored &) = delete;
    // A disposition that cannot be put back ends the test program.
    ~PipeSignalIgnored() // NOLINT(bugprone-exception-escape): as said above
    {
        if (active) {
            check(sigaction(SIGPIPE, &saved, nullptr), "sigaction");
        }
    }

  private:
    bool active;
    struct sigaction saved = {};
};

std::string describe(int status)
{
    if (WIFEXITED(status)) {
        return "exited with " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        const char *name = sigabbrev_np(WTERMSIG(status));
        return name ? std::string("killed by SIG") + name
                    : "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "wait status " + std::to_string(status);
}

} // namespace

std::string lacks(Capability capability)
{
    if (capability == Capability::fullDevice && access("/dev/full", W_OK) != 0) {
        return "there is no /dev/full to write to here";
    }
    return "";
}

Handle scratchFile()
{
    return Handle(check(memfd_create("greeting-test", MFD_CLOEXEC), "memfd_create"));
}

Pipe pipe()
{
    return newPipe(0);
}

// In a packet-mode pipe every write stays a message of its own, and each read
// returns one of them.
Pipe messagePipe()
{
    return newPipe(O_DIRECT);
}

std::string readWaiting(const Handle &reader)
{
    const int flags = check(fcntl(fd(reader), F_GETFL), "fcntl F_GETFL");
    check(fcntl(fd(reader), F_SETFL, flags | O_NONBLOCK), "fcntl F_SETFL");
    std::string data;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd(reader), chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno == EAGAIN) {
            return data;
        } else {
            throwIfError(errno, "read");
        }
    }
}

std::vector<std::string> readMessages(const Handle &reader)
{
    std::vector<std::string> messages;
    char chunk[4096];
    while (const ssize_t n = check(read(fd(reader), chunk, sizeof chunk), "read")) {
        messages.emplace_back(chunk, static_cast<std::size_t>(n));
    }
    return messages;
}

Handle fileWithRoomFor(std::size_t room)
{
    Handle file(
        check(memfd_create("greeting-test", MFD_CLOEXEC | MFD_ALLOW_SEALING), "memfd_create"));
    check(ftruncate(fd(file), static_cast<off_t>(room)), "ftruncate");
    check(fcntl(fd(file), F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK), "fcntl F_ADD_SEALS");
    return file;
}

std::string run(const std::vector<std::string> &command, Streams streams,
                std::chrono::seconds deadline, PipeSignal pipeSignal)
{
    // With SIGCHLD ignored, as a test runner may leave it, the kernel would
    // reap the child before waitpid could see how it ended.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    check(sigaction(SIGCHLD, &byDefault, nullptr), "sigaction");

    SpawnPlan plan;
    // Copies above the standard numbers first, so that setting up one stream
    // cannot overwrite the source of another. They close on exec.
    const Handle *const sources[] = {&streams.in, &streams.out, &streams.err};
    Handle copies[3];
    for (int target = 0; target < 3; ++target) {
        if (sources[target]->get() == Handle::none) {
            throwIfError(posix_spawn_file_actions_addclose(&plan.actions, target),
                         "posix_spawn_file_actions_addclose");
        } else {
            copies[target] =
                Handle(check(fcntl(fd(*sources[target]), F_DUPFD_CLOEXEC, 3), "fcntl"));
            throwIfError(
                posix_spawn_file_actions_adddup2(&plan.actions, fd(copies[target]), target),
                "posix_spawn_file_actions_adddup2");
        }
    }

    // The program starts with no signal blocked and SIGPIPE as asked,
    // whatever the test runner was started with. A signal that is ignored
    // stays ignored in the child, so to start it with SIGPIPE ignored, it is
    // ignored here until the child has started.
    sigset_t toDefault;
    sigset_t none;
    sigemptyset(&toDefault);
    sigemptyset(&none);
    if (pipeSignal == PipeSignal::byDefault) {
        sigaddset(&toDefault, SIGPIPE);
    }
    throwIfError(posix_spawnattr_setsigdefault(&plan.attributes, &toDefault),
                 "posix_spawnattr_setsigdefault");
    throwIfError(posix_spawnattr_setsigmask(&plan.attributes, &none), "posix_spawnattr_setsigmask");
    throwIfError(
        posix_spawnattr_setflags(&plan.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
        "posix_spawnattr_setflags");

    std::vector<std::string> words = command;
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &word : words) {
        argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);

    // The child gets this environment but for what makes the dynamic loader
    // put code of the test runner's into it (a runner's libfaketime, say):
    // such code opens files as the program starts, and one would take the
    // place of a standard stream that the test closed, so that the program
    // wrote into a file that is not its own.
    std::vector<char *> environment;
    for (char *const *variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*variable, "LD_AUDIT=", 9) != 0) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);

    pid_t pid;
    {
        const PipeSignalIgnored whileStarting(pipeSignal == PipeSignal::ignored);
        throwIfError(posix_spawnp(&pid, argv[0], &plan.actions, &plan.attributes, argv.data(),
                                  environment.data()),
                     ("posix_spawnp " + words[0]).c_str());
    }

    int status;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (check(waitpid(pid, &status, WNOHANG), "waitpid") == 0) {
        if (std::chrono::steady_clock::now() > end) {
            check(kill(pid, SIGKILL), "kill");
            check(waitpid(pid, &status, 0), "waitpid");
            return "did not exit within " + std::to_string(deadline.count()) + " seconds";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return describe(status);
}

} // namespace platform
