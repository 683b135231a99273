// Runs the built program as a child process, with standard streams set up by
// each test, and checks what it writes and how it exits.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string greeting = "Hello world\nMy name is ... Zolp\nI'm 25\n";

// Owns a file descriptor and closes it when it goes out of scope.
struct Fd {
    explicit Fd(int value) : fd(value)
    {
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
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
        if (pipe2(ends, O_CLOEXEC | flags) == 0) {
            reader.fd = ends[0];
            writer.fd = ends[1];
        }
    }
    Fd reader{-1};
    Fd writer{-1};
};

// A new, unnamed regular file.
Fd scratchFile()
{
    std::FILE *file = std::tmpfile();
    const int fd = file != nullptr ? fcntl(fileno(file), F_DUPFD_CLOEXEC, 3) : -1;
    if (file != nullptr) {
        std::fclose(file);
    }
    return Fd(fd);
}

// Everything that can be read from fd now: a file from its start, a pipe until
// it is closed or, if it does not block, empty.
std::string readAll(int fd)
{
    lseek(fd, 0, SEEK_SET); // fails, harmlessly, on a pipe
    std::string data;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) {
        data.append(chunk, static_cast<std::size_t>(n));
    }
    return data;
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

// Runs the program with the given arguments and standard streams and returns
// its wait status. A child still running after ten seconds is killed and the
// test fails.
int runGreeting(std::vector<std::string> args, Streams streams)
{
    args.insert(args.begin(), GREETING_PROGRAM);
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Move every source above the standard numbers first, so that setting
        // up one stream cannot overwrite the source of another.
        const int sources[] = {streams.in, streams.out, streams.err};
        int moved[3];
        for (int i = 0; i < 3; ++i) {
            moved[i] = sources[i] == closedStream ? -1 : fcntl(sources[i], F_DUPFD_CLOEXEC, 3);
            if (sources[i] != closedStream && moved[i] < 0) {
                _exit(126);
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (moved[i] < 0) {
                close(i);
            } else {
                dup2(moved[i], i);
            }
        }
        // The program gets the default signal handling, whatever the test
        // runner was started with.
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not exit within ten seconds";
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
    void SetUp() override
    {
        ASSERT_GE(in.fd, 0);
        ASSERT_GE(out.fd, 0);
        ASSERT_GE(err.fd, 0);
    }

    Fd in{open("/dev/null", O_RDONLY | O_CLOEXEC)};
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
    EXPECT_EQ(readAll(out.fd), greeting);
    EXPECT_EQ(readAll(err.fd), "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GreetingArgumentsTest,
    ::testing::Values(ArgumentsCase{"None", {}}, ArgumentsCase{"Help", {"--help"}},
                      ArgumentsCase{"Several", {"-v", "two words", "", "--", "x"}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(GreetingTest, LeavesStandardInputUnreadAndDoesNotWaitForIt)
{
    Pipe input;
    ASSERT_GE(input.reader.fd, 0);
    const std::string waiting = "input that must stay unread\n";
    ASSERT_EQ(write(input.writer.fd, waiting.data(), waiting.size()),
              static_cast<ssize_t>(waiting.size()));

    // The writer stays open, so a program that read its input to the end
    // would wait for more and be killed.
    const int status = runGreeting({}, {input.reader.fd, out.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 0");
    EXPECT_EQ(readAll(out.fd), greeting);
    ASSERT_EQ(fcntl(input.reader.fd, F_SETFL, O_NONBLOCK), 0);
    EXPECT_EQ(readAll(input.reader.fd), waiting);
}

TEST_F(GreetingTest, WritesEachLineOutAsSoonAsItIsComplete)
{
    // In a packet-mode pipe every write stays a message of its own, and each
    // read returns one of them: three lines flushed one by one arrive as three
    // messages, lines held back in a buffer as fewer.
    Pipe output(O_DIRECT);
    ASSERT_GE(output.reader.fd, 0);

    const int status = runGreeting({}, {in.fd, output.writer.fd, err.fd});
    output.writer.reset();

    EXPECT_EQ(describe(status), "exited with 0");
    std::vector<std::string> writes;
    char chunk[4096];
    ssize_t n;
    while ((n = read(output.reader.fd, chunk, sizeof chunk)) > 0) {
        writes.emplace_back(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(writes,
              (std::vector<std::string>{"Hello world\n", "My name is ... Zolp\n", "I'm 25\n"}));
}

struct LostOutputCase {
    const char *label;
    const char *path; // where standard output goes; none: it is closed
};

void PrintTo(const LostOutputCase &c, std::ostream *os)
{
    *os << c.label;
}

class GreetingLostOutputTest : public GreetingTest,
                               public ::testing::WithParamInterface<LostOutputCase> {};

TEST_P(GreetingLostOutputTest, FailsAndSaysSoOnStandardError)
{
    const char *path = GetParam().path;
    Fd target(path != nullptr ? open(path, O_WRONLY | O_CLOEXEC) : closedStream);
    if (path != nullptr) {
        ASSERT_GE(target.fd, 0) << path;
    }

    const int status = runGreeting({}, {in.fd, target.fd, err.fd});

    EXPECT_EQ(describe(status), "exited with 1");
    EXPECT_EQ(readAll(err.fd), "greeting: write error\n");
}

INSTANTIATE_TEST_SUITE_P(Destinations, GreetingLostOutputTest,
                         ::testing::Values(LostOutputCase{"Closed", nullptr},
                                           LostOutputCase{"FullDevice", "/dev/full"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(GreetingTest, EndsBySigpipeWhenTheReaderHasGone)
{
    Pipe output;
    ASSERT_GE(output.reader.fd, 0);
    output.reader.reset();

    const int status = runGreeting({}, {in.fd, output.writer.fd, err.fd});

    EXPECT_EQ(describe(status), "killed by signal " + std::to_string(SIGPIPE));
    EXPECT_EQ(readAll(err.fd), "");
}

} // namespace
