// The program tests' view of Linux: file descriptors, posix_spawn, and the
// wait status of the child.

#include "program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace program {

namespace {

// Throws, naming the call and its reason, if error (an errno value) is set.
void throwIfError(int error, const char *call)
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

Pipe newPipe(int flags)
{
    int ends[2];
    check(pipe2(ends, O_CLOEXEC | flags), "pipe2");
    return Pipe{Stream(ends[0]), Stream(ends[1])};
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
    ~PipeSignalIgnored()
    {
        if (active) {
            sigaction(SIGPIPE, &saved, nullptr);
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
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "wait status " + std::to_string(status);
}

} // namespace

const Native Stream::none = -1;

void Stream::reset()
{
    if (native_ != none) {
        close(native_);
    }
    native_ = none;
}

Stream emptyInput()
{
    return Stream(check(open("/dev/null", O_RDONLY | O_CLOEXEC), "open /dev/null"));
}

Stream scratchFile()
{
    return Stream(check(memfd_create("greeting-test", MFD_CLOEXEC), "memfd_create"));
}

std::string contents(const Stream &file)
{
    check(lseek(file.get(), 0, SEEK_SET), "lseek");
    std::string data;
    char chunk[4096];
    while (const ssize_t n = check(read(file.get(), chunk, sizeof chunk), "read")) {
        data.append(chunk, static_cast<std::size_t>(n));
    }
    return data;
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

void write(const Stream &stream, const std::string &data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        done += static_cast<std::size_t>(
            check(::write(stream.get(), data.data() + done, data.size() - done), "write"));
    }
}

std::string readWaiting(const Stream &reader)
{
    const int flags = check(fcntl(reader.get(), F_GETFL), "fcntl F_GETFL");
    check(fcntl(reader.get(), F_SETFL, flags | O_NONBLOCK), "fcntl F_SETFL");
    std::string data;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(reader.get(), chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno == EAGAIN) {
            return data;
        } else {
            throwIfError(errno, "read");
        }
    }
}

std::vector<std::string> readMessages(const Stream &reader)
{
    std::vector<std::string> messages;
    char chunk[4096];
    while (const ssize_t n = check(read(reader.get(), chunk, sizeof chunk), "read")) {
        messages.emplace_back(chunk, static_cast<std::size_t>(n));
    }
    return messages;
}

Stream fullDevice()
{
    return Stream(check(open("/dev/full", O_WRONLY | O_CLOEXEC), "open /dev/full"));
}

Stream fileWithRoomFor(std::size_t room)
{
    Stream file(
        check(memfd_create("greeting-test", MFD_CLOEXEC | MFD_ALLOW_SEALING), "memfd_create"));
    check(ftruncate(file.get(), static_cast<off_t>(room)), "ftruncate");
    check(fcntl(file.get(), F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK), "fcntl F_ADD_SEALS");
    return file;
}

// The command that starts the program: under an emulator, the emulator's
// command first, since this system may not run the program's machine code
// (an emulator is looked for in PATH).
static const std::vector<std::string> command{GREETING_COMMAND};

// How long the program may take. It needs a few milliseconds, even under an
// emulator; one still running after this is killed.
constexpr auto deadline = std::chrono::seconds(GREETING_DEADLINE_SECONDS);

std::string run(const std::vector<std::string> &args, Streams streams, PipeSignal pipeSignal)
{
    // With SIGCHLD ignored, as a test runner may leave it, the kernel would
    // reap the child before waitpid could see how it ended.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    check(sigaction(SIGCHLD, &byDefault, nullptr), "sigaction");

    SpawnPlan plan;
    // Copies above the standard numbers first, so that setting up one stream
    // cannot overwrite the source of another. They close on exec.
    const Stream *sources[] = {&streams.in, &streams.out, &streams.err};
    Stream copies[3];
    for (int target = 0; target < 3; ++target) {
        if (sources[target]->get() == Stream::none) {
            throwIfError(posix_spawn_file_actions_addclose(&plan.actions, target),
                         "posix_spawn_file_actions_addclose");
        } else {
            copies[target] =
                Stream(check(fcntl(sources[target]->get(), F_DUPFD_CLOEXEC, 3), "fcntl"));
            throwIfError(
                posix_spawn_file_actions_adddup2(&plan.actions, copies[target].get(), target),
                "posix_spawn_file_actions_adddup2");
        }
    }

    // The program starts with no signal blocked and SIGPIPE as asked,
    // whatever the test runner was started with. An ignored signal stays
    // ignored in the child, so SIGPIPE is ignored here while it starts.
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
    const PipeSignalIgnored whileStarting(pipeSignal == PipeSignal::ignored);

    std::vector<std::string> words = command;
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);

    pid_t pid;
    throwIfError(posix_spawnp(&pid, argv[0], &plan.actions, &plan.attributes, argv.data(), environ),
                 ("posix_spawnp " + words[0]).c_str());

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

} // namespace program
