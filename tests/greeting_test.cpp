// Runs the built program as a child process, with standard streams set up by
// each test, and checks what it writes and how it exits.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const std::string greeting = "Hello world\nMy name is ... Zolp\nI'm 25\n";

// Throws, naming the call and its reason, if error (an errno value) is set.
void throwIfError(int error, const char *call)
{
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), call);
    }
}

// Returns what a system call returned, or throws if it failed (returned -1).
// GoogleTest reports the exception, and so the reason, as the test's failure.
template <typename Result> Result check(Result result, const char *call)
{
    if (result == -1) {
        throwIfError(errno, call);
    }
    return result;
}

// Owns a file descriptor and closes it when it goes out of scope.
struct Fd {
    explicit Fd(int value = -1) : fd(value)
    {
    }
    Fd(Fd &&other) noexcept : fd(other.fd)
    {
        other.fd = -1;
    }
    Fd &operator=(Fd &&) = delete;
    ~Fd()
    {
        reset();
    }
    void reset()
    {
        if (fd >= 0) {
            close(fd);
        }
        fd = -1;
    }
    int fd;
};

// Both ends of a new pipe; neither is inherited by the program unless handed
// to it as a standard stream.
struct Pipe {
    explicit Pipe(int flags = 0)
    {
        int ends[2];
        check(pipe2(ends, O_CLOEXEC | flags), "pipe2");
        reader.fd = ends[0];
        writer.fd = ends[1];
    }
    Fd reader;
    Fd writer;
};

// A new, unnamed regular file in memory.
Fd scratchFile()
{
    return Fd(check(memfd_create("greeting-test", MFD_CLOEXEC), "memfd_create"));
}

// Everything that can be read from fd from where it stands: to the end of a
// file, until a pipe is closed, or what a non-blocking pipe holds now.
std::string readAll(int fd)
{
    std::string data;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno == EAGAIN) {
            return data;
        } else {
            throwIfError(errno, "read");
        }
    }
}

// The whole of a file that the program has written.
std::string contents(const Fd &file)
{
    check(lseek(file.fd, 0, SEEK_SET), "lseek");
    return readAll(file.fd);
}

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

// Marks a standard stream that the child starts without.
constexpr int closedStream = -1;

// The descriptors that become the child's standard input, output and error.
struct Streams {
    int in;
    int out;
    int err;
};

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

// How long the program may take. It needs a few milliseconds; a child still
// running after this is killed, and the test fails.
constexpr auto deadline = std::chrono::seconds(5);

// Runs the program with the given arguments and standard streams and returns
// its wait status.
int runGreeting(std::vector<std::string> args, Streams streams)
{
    // With SIGCHLD ignored, as a test runner may leave it, the kernel would
    // reap the child before waitpid could see how it ended.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    check(sigaction(SIGCHLD, &byDefault, nullptr), "sigaction");

    SpawnPlan plan;
    // Copies above the standard numbers first, so that setting up one stream
    // cannot overwrite the source of another. They close on exec.
    const int sources[] = {streams.in, streams.out, streams.err};
    Fd copies[3];
    for (int target = 0; target < 3; ++target) {
        if (sources[target] == closedStream) {
            throwIfError(posix_spawn_file_actions_addclose(&plan.actions, target),
                         "posix_spawn_file_actions_addclose");
        } else {
            copies[target].fd = check(fcntl(sources[target], F_DUPFD_CLOEXEC, 3), "fcntl");
            throwIfError(posix_spawn_file_actions_adddup2(&plan.actions, copies[target].fd, target),
                         "posix_spawn_file_actions_adddup2");
        }
    }

    // The program starts with SIGPIPE at its default and no signal blocked,
    // whatever the test runner was started with.
    sigset_t pipeSignal;
    sigset_t none;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigemptyset(&none);
    throwIfError(posix_spawnattr_setsigdefault(&plan.attributes, &pipeSignal),
                 "posix_spawnattr_setsigdefault");
    throwIfError(posix_spawnattr_setsigmask(&plan.attributes, &none), "posix_spawnattr_setsigmask");
    throwIfError(
        posix_spawnattr_setflags(&plan.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
        "posix_spawnattr_setflags");

    args.insert(args.begin(), GREETING_PROGRAM);
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_t pid;
    throwIfError(posix_spawn(&pid, argv[0], &plan.actions, &plan.attributes, argv.data(), environ),
                 "posix_spawn " GREETING_PROGRAM);

    int status;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (check(waitpid(pid, &status, WNOHANG), "waitpid") == 0) {
        if (std::chrono::steady_clock::now() > end) {
            check(kill(pid, SIGKILL), "kill");
            check(waitpid(pid, &status, 0), "waitpid");
            ADD_FAILURE() << "the program did not exit within " << deadline.count() << " seconds";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// Gives the child an empty standard input and captures its output and error
// in files.
class GreetingTest : public ::testing::Test {
  protected:
    Fd in{check(open("/dev/null", O_RDONLY | O_CLOEXEC), "open /dev/null")};
    Fd out = scratchFile();
    Fd err = scratchFile();
};

struct ArgumentsCase {
    const char *label;
    std::vector<std::string> args;
};

void PrintTo(const ArgumentsCase &c, std::ostream *os)
{
    *os << c.label;
}

class GreetingArgumentsTest : public GreetingTest,
                              public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(GreetingArgumentsTest, WritesTheThreeLinesAndSucceeds)
{
    const int status = runGreeting(GetParam().args, {in.fd, out.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 0");
    EXPECT_EQ(contents(out), greeting);
    EXPECT_EQ(contents(err), "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GreetingArgumentsTest,
    ::testing::Values(ArgumentsCase{"None", {}}, ArgumentsCase{"Help", {"--help"}},
                      ArgumentsCase{"Several", {"-v", "two words", "", "--", "x"}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(GreetingTest, LeavesStandardInputUnreadAndDoesNotWaitForIt)
{
    Pipe input;
    const std::string waiting = "input that must stay unread\n";
    ASSERT_EQ(check(write(input.writer.fd, waiting.data(), waiting.size()), "write"),
              static_cast<ssize_t>(waiting.size()));

    // The writer stays open, so a program that read its input to the end
    // would wait for more and be killed.
    const int status = runGreeting({}, {input.reader.fd, out.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 0");
    EXPECT_EQ(contents(out), greeting);
    check(fcntl(input.reader.fd, F_SETFL, O_NONBLOCK), "fcntl");
    EXPECT_EQ(readAll(input.reader.fd), waiting);
}

TEST_F(GreetingTest, WritesEachLineOutAsSoonAsItIsComplete)
{
    // In a packet-mode pipe every write stays a message of its own, and each
    // read returns one of them: three lines flushed one by one arrive as three
    // messages, lines held back in a buffer as fewer.
    Pipe output(O_DIRECT);

    const int status = runGreeting({}, {in.fd, output.writer.fd, err.fd});
    output.writer.reset();

    EXPECT_EQ(describe(status), "exited with 0");
    std::vector<std::string> writes;
    char chunk[4096];
    while (const ssize_t n = check(read(output.reader.fd, chunk, sizeof chunk), "read")) {
        writes.emplace_back(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(writes,
              (std::vector<std::string>{"Hello world\n", "My name is ... Zolp\n", "I'm 25\n"}));
}

// A file in memory that holds exactly room bytes and cannot grow: writes
// within it succeed, and any write past it fails, as on a disk that fills up.
Fd fileWithRoomFor(std::size_t room)
{
    Fd file(check(memfd_create("greeting-test", MFD_CLOEXEC | MFD_ALLOW_SEALING), "memfd_create"));
    check(ftruncate(file.fd, static_cast<off_t>(room)), "ftruncate");
    check(fcntl(file.fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK), "fcntl F_ADD_SEALS");
    return file;
}

// Where standard output goes when some or all of the greeting cannot be
// written there.
struct LostOutputCase {
    const char *label;
    enum { Closed, FullDevice, FullFile } destination;
    std::size_t lines; // FullFile: how many whole lines it has room for
};

void PrintTo(const LostOutputCase &c, std::ostream *os)
{
    *os << c.label;
}

// The first lines of the greeting, each with its newline.
std::string firstLines(std::size_t lines)
{
    std::size_t end = 0;
    for (std::size_t line = 0; line < lines; ++line) {
        end = greeting.find('\n', end) + 1;
    }
    return greeting.substr(0, end);
}

// Opens where standard output goes in case c; a closed stream owns nothing.
Fd destination(const LostOutputCase &c)
{
    if (c.destination == LostOutputCase::FullDevice) {
        return Fd(check(open("/dev/full", O_WRONLY | O_CLOEXEC), "open /dev/full"));
    }
    if (c.destination == LostOutputCase::FullFile) {
        return fileWithRoomFor(firstLines(c.lines).size());
    }
    return Fd(closedStream);
}

class GreetingLostOutputTest : public GreetingTest,
                               public ::testing::WithParamInterface<LostOutputCase> {};

TEST_P(GreetingLostOutputTest, FailsAndSaysSoOnStandardErrorKeepingTheLinesBefore)
{
    const LostOutputCase &c = GetParam();
    const Fd target = destination(c);

    const int status = runGreeting({}, {in.fd, target.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 1");
    EXPECT_EQ(contents(err), "greeting: write error\n");
    if (c.destination == LostOutputCase::FullFile) {
        EXPECT_EQ(contents(target), firstLines(c.lines));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, GreetingLostOutputTest,
    ::testing::Values(LostOutputCase{"Closed", LostOutputCase::Closed, 0},
                      LostOutputCase{"FullDevice", LostOutputCase::FullDevice, 0},
                      LostOutputCase{"FullAfterFirstLine", LostOutputCase::FullFile, 1},
                      LostOutputCase{"FullAfterSecondLine", LostOutputCase::FullFile, 2}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(GreetingTest, SucceedsInAFileWithRoomForExactlyTheThreeLines)
{
    const Fd target = fileWithRoomFor(greeting.size());

    const int status = runGreeting({}, {in.fd, target.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 0");
    EXPECT_EQ(contents(target), greeting);
    EXPECT_EQ(contents(err), "");
}

TEST_F(GreetingTest, EndsBySigpipeWhenTheReaderHasGone)
{
    Pipe output;
    output.reader.reset();

    const int status = runGreeting({}, {in.fd, output.writer.fd, err.fd});

    EXPECT_EQ(describe(status), "killed by signal " + std::to_string(SIGPIPE));
    EXPECT_EQ(contents(err), "");
}

} // namespace
