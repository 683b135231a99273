// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Runs the built program as a child process, with standard streams set up by
// each test, and checks what it writes and how it exits. The cases hold on
// every system; one that needs what a system cannot do is skipped there, with
// the reason that platform.h gives.
//
// The command that starts the program is given to this test program as its
// arguments, after GoogleTest's own: under an emulator, the emulator's
// command, then the program. Arguments carry any path as it is, which no
// compiled-in string could.

#include "platform.h"
#include "table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;

const std::vector<std::string> lines = {"Hello world", "My name is ... Zolp", "I'm 25"};

// The first count lines of the greeting, each with its line end, as the
// program writes them.
std::string firstLines(std::size_t count)
{
    std::string text;
    for (std::size_t line = 0; line < count; ++line) {
        text += lines[line] + lineEnd;
    }
    return text;
}

const std::string greeting = firstLines(lines.size());
const std::string writeError = std::string(GREETING_WRITE_ERROR) + lineEnd;

// The command that starts the program, from this test program's arguments.
std::vector<std::string> programCommand;

// Starts the program with args and the given streams. The program needs a
// few milliseconds, even under an emulator; one still running after the
// deadline that a run of our programs has, many times that, is killed, so
// that a hang fails the test well before its own timeout.
std::string runProgram(const std::vector<std::string> &args, Streams streams,
                       PipeSignal pipeSignal = PipeSignal::byDefault)
{
    if (programCommand.empty()) {
        throw std::logic_error("no command that starts the program was given as arguments");
    }
    std::vector<std::string> command = programCommand;
    command.insert(command.end(), args.begin(), args.end());
    return run(command, streams, std::chrono::seconds(GREETING_DEADLINE_SECONDS), pipeSignal);
}

// Gives the child an empty standard input and captures its output and error
// in files, where programs can be started.
class GreetingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        SKIP_UNLESS(Capability::startPrograms);
        in = emptyInput();
        out = scratchFile();
        err = scratchFile();
    }

    Handle in;
    Handle out;
    Handle err;
};

struct ArgumentsCase : table::Row {
    std::vector<std::string> args;
};

class GreetingArgumentsTest : public GreetingTest,
                              public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(GreetingArgumentsTest, WritesTheThreeLinesAndSucceeds)
{
    EXPECT_EQ(runProgram(GetParam().args, {in, out, err}), "exited with 0");
    EXPECT_EQ(contents(out), greeting);
    EXPECT_EQ(contents(err), "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GreetingArgumentsTest,
    ::testing::Values(ArgumentsCase{{"None"}, {}}, ArgumentsCase{{"Help"}, {"--help"}},
                      ArgumentsCase{{"Several"}, {"-v", "two words", "", "--", "x", "a\\\"b\\"}}),
    table::byLabel);

TEST_F(GreetingTest, WritesTheSameToAPipe)
{
    SKIP_UNLESS(Capability::pipes);
    const Pipe output = pipe();

    EXPECT_EQ(runProgram({}, {in, output.writer, err}), "exited with 0");
    EXPECT_EQ(readWaiting(output.reader), greeting);
}

TEST_F(GreetingTest, LeavesStandardInputUnreadAndDoesNotWaitForIt)
{
    SKIP_UNLESS(Capability::pipes);
    const Pipe input = pipe();
    const std::string waiting = "input that must stay unread\n";
    write(input.writer, waiting);

    // The writer stays open, so a program that read its input to the end
    // would wait for more and be killed.
    EXPECT_EQ(runProgram({}, {input.reader, out, err}), "exited with 0");
    EXPECT_EQ(contents(out), greeting);
    EXPECT_EQ(readWaiting(input.reader), waiting);
}

TEST_F(GreetingTest, WritesEachLineOutAsSoonAsItIsComplete)
{
    // Three lines flushed one by one arrive as three messages, lines held
    // back in a buffer as fewer.
    SKIP_UNLESS(Capability::messagePipes);
    Pipe output = messagePipe();

    const std::string status = runProgram({}, {in, output.writer, err});
    output.writer.reset();

    EXPECT_EQ(status, "exited with 0");
    EXPECT_EQ(readMessages(output.reader),
              (std::vector<std::string>{firstLines(1), lines[1] + lineEnd, lines[2] + lineEnd}));
}

// Where standard output goes when some or all of the greeting cannot be
// written there, and what a system needs for it.
struct LostOutputCase : table::Row {
    std::function<Handle()> destination; // an empty handle: none at all
    std::size_t keptLines;               // a file: the lines it must hold afterwards
    bool isFile;
    PipeSignal pipeSignal;
    std::vector<Capability> needs;
};

class GreetingLossTest : public GreetingTest,
                         public ::testing::WithParamInterface<LostOutputCase> {};

TEST_P(GreetingLossTest, FailsSayingSoKeepsLines)
{
    const LostOutputCase &c = GetParam();
    for (const Capability need : c.needs) {
        SKIP_UNLESS(need);
    }
    const Handle target = c.destination();

    EXPECT_EQ(runProgram({}, {in, target, err}, c.pipeSignal), "exited with 1");
    EXPECT_EQ(contents(err), writeError);
    if (c.isFile) {
        EXPECT_EQ(contents(target), firstLines(c.keptLines));
    }
}

Handle noHandle()
{
    return Handle();
}

// A pipe whose reader has already closed it.
Handle pipeWithoutReader()
{
    Pipe output = pipe();
    return std::move(output.writer);
}

Handle fileWithRoomForLines(std::size_t count)
{
    return fileWithRoomFor(firstLines(count).size());
}

// Where there is SIGPIPE, the pipe without a reader is written with it
// ignored, as some parents leave it; the write then fails rather than ending
// the program.
INSTANTIATE_TEST_SUITE_P(
    Destinations, GreetingLossTest,
    ::testing::Values(
        LostOutputCase{
            {"Closed"}, noHandle, 0, false, PipeSignal::byDefault, {Capability::closedStreams}},
        LostOutputCase{
            {"FullDevice"}, fullDevice, 0, false, PipeSignal::byDefault, {Capability::fullDevice}},
        LostOutputCase{
            {"ReaderGone"}, pipeWithoutReader, 0, false, PipeSignal::ignored, {Capability::pipes}}),
    table::byLabel);

INSTANTIATE_TEST_SUITE_P(FullFiles, GreetingLossTest,
                         ::testing::Values(LostOutputCase{{"RoomForOneLine"},
                                                          [] { return fileWithRoomForLines(1); },
                                                          1,
                                                          true,
                                                          PipeSignal::byDefault,
                                                          {Capability::sealedFiles}},
                                           LostOutputCase{{"RoomForTwoLines"},
                                                          [] { return fileWithRoomForLines(2); },
                                                          2,
                                                          true,
                                                          PipeSignal::byDefault,
                                                          {Capability::sealedFiles}}),
                         table::byLabel);

TEST_F(GreetingTest, SucceedsInAFileWithRoomForExactlyTheThreeLines)
{
    SKIP_UNLESS(Capability::sealedFiles);
    const Handle target = fileWithRoomForLines(lines.size());

    EXPECT_EQ(runProgram({}, {in, target, err}), "exited with 0");
    EXPECT_EQ(contents(target), greeting);
    EXPECT_EQ(contents(err), "");
}

TEST_F(GreetingTest, EndsBySigpipeWhenTheReaderHasGone)
{
    SKIP_UNLESS(Capability::pipes);
    SKIP_UNLESS(Capability::pipeSignal);
    const Handle target = pipeWithoutReader();

    EXPECT_EQ(runProgram({}, {in, target, err}), "killed by SIGPIPE");
    EXPECT_EQ(contents(err), "");
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    programCommand = platform::arguments(argc, argv);
    return RUN_ALL_TESTS();
}
