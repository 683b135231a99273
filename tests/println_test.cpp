// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

#include "LinePrinter"

#include "platform.h"
#include "println_shared_export.h"
#include "table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// Defined in other_unit.cpp, which includes the header as well, and in a
// shared library of its own, which does too.
void printFromOtherUnit(const std::string &text);
PRINTLN_SHARED_EXPORT void printFromSharedLibrary(const std::string &text);

static_assert(std::is_same<decltype(&::println), void (*)(std::string)>::value,
              "println takes its text by value and returns nothing");

// Our own targets are built as standard C++. With GNU extensions (gnu++17, the
// default of GCC and Clang), they leave __STRICT_ANSI__ undefined.
#if defined(__GNUC__) && !defined(__STRICT_ANSI__)
#error "built with GNU extensions, not as standard C++"
#endif

namespace {

// Stands in for standard output: keeps every byte written to it and, for each
// flush, how many bytes had been written by then. It can be made to fail, as a
// closed descriptor or a full disk would, but only once: the write that would
// take it past room keeps what fits and fails, and so does the first sync
// where syncFails is set. After that it takes everything again, so that
// whatever is written after a failure shows.
class RecordingBuffer : public std::streambuf {
  public:
    // Thrown by a write or sync that fails, in place of its failure, where
    // throws is set.
    struct Fault : std::runtime_error {
        Fault() : std::runtime_error("the buffer failed")
        {
        }
    };

    std::string written;
    std::vector<std::size_t> flushes;
    std::size_t room = std::string::npos;
    bool syncFails = false;
    bool throws = false;

  protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::not_eof(ch);
        }
        if (written.size() >= room) {
            return fail(traits_type::eof());
        }
        written.push_back(traits_type::to_char_type(ch));
        return ch;
    }

    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        const auto size = static_cast<std::size_t>(n);
        const std::size_t fits = room > written.size() ? room - written.size() : 0;
        if (fits < size) {
            written.append(s, fits);
            return fail(static_cast<std::streamsize>(fits));
        }
        written.append(s, size);
        return n;
    }

    int sync() override
    {
        flushes.push_back(written.size());
        if (syncFails) {
            syncFails = false;
            return fail(-1);
        }
        return 0;
    }

  private:
    // Fails once: gives result, or throws.
    template <typename Result> Result fail(Result result)
    {
        room = std::string::npos;
        if (throws) {
            throw Fault();
        }
        return result;
    }
};

// A text whose copy, as println is given it, has room for one more character
// in its string (spare) or none: println writes a newline in one call with
// the text where there is room, and in a call of its own where there is not.
// Which lengths leave none differs between standard libraries and versions.
std::string textWithRoom(bool spare)
{
    for (std::size_t length = 1; length <= 1000; ++length) {
        std::string text(length, static_cast<char>('a' + length % 26));
        const std::string copy(text); // as println gets it
        if ((copy.size() < copy.capacity()) == spare) {
            return text;
        }
    }
    throw std::logic_error("no text up to 1000 characters has the room asked for");
}

const std::string roomy = textWithRoom(true);
const std::string full = textWithRoom(false);

// Points std::cout at a RecordingBuffer for the length of one test, and
// leaves it with the formatting state it had.
class PrintlnTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        saved = std::cout.rdbuf(&buffer);
        format.copyfmt(std::cout);
    }

    void TearDown() override
    {
        std::cout.rdbuf(saved);
        std::cout.clear();
        std::cout.copyfmt(format);
    }

    RecordingBuffer buffer;
    std::streambuf *saved = nullptr;
    std::ios format{nullptr};
};

struct TextCase : table::Row {
    std::string text;
    // Sets the formatting state of std::cout before the call, if given.
    std::function<void(std::ostream &)> format;
};

class PrintlnTextTest : public PrintlnTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrintlnTextTest, WritesExactlyThenFlushes)
{
    const TextCase &c = GetParam();
    if (c.format) {
        c.format(std::cout);
    }
    const std::streamsize width = std::cout.width();
    const char fill = std::cout.fill();
    const std::ios::fmtflags flags = std::cout.flags();

    println(c.text);

    EXPECT_EQ(buffer.written, c.text + "\n");
    if ((flags & std::ios::unitbuf) != 0) {
        // The line is one output operation, which unitbuf flushes after it
        // too: never between the text and its newline, which would split it.
        EXPECT_EQ(std::set<std::size_t>(buffer.flushes.begin(), buffer.flushes.end()),
                  std::set<std::size_t>{c.text.size() + 1})
            << "expected each flush after the newline, none within the line";
    } else {
        EXPECT_EQ(buffer.flushes, std::vector<std::size_t>{c.text.size() + 1})
            << "expected a single flush, after the newline";
    }
    EXPECT_TRUE(std::cout.good());
    EXPECT_EQ(std::cout.width(), width) << "println changed the width of std::cout";
    EXPECT_EQ(std::cout.fill(), fill) << "println changed the fill of std::cout";
    EXPECT_EQ(std::cout.flags(), flags) << "println changed the flags of std::cout";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintlnTextTest,
    ::testing::Values(TextCase{{"Empty"}, "", nullptr}, TextCase{{"Plain"}, "Hello world", nullptr},
                      TextCase{{"SurroundingSpaces"}, "  padded\t ", nullptr},
                      TextCase{{"OwnNewlines"}, "\nfirst\nsecond\n", nullptr},
                      TextCase{{"ZeroBytes"}, std::string("a\0b\0\0", 5), nullptr},
                      TextCase{{"Long"}, std::string(100000, 'x') + "end", nullptr},
                      TextCase{{"SpareRoom"}, roomy, nullptr},
                      TextCase{{"NoSpareRoom"}, full, nullptr},
                      TextCase{{"WidthFillAndFlagsSet"},
                               "hi",
                               [](std::ostream &os) {
                                   os << std::setw(12) << std::setfill('*') << std::left
                                      << std::showpos << std::uppercase;
                               }},
                      TextCase{{"Unitbuf"}, "each", [](std::ostream &os) { os << std::unitbuf; }}),
    table::byLabel);

TEST_F(PrintlnTest, WorksFromASecondTranslationUnit)
{
    printFromOtherUnit("from elsewhere");

    EXPECT_EQ(buffer.written, "from elsewhere\n");
}

// Where std::cout sends what the threads print, set up for the length of one
// test.
class Destination {
  public:
    virtual ~Destination() = default;
    // Gives std::cout back as it was, and returns all that was written, with
    // the line ends as written.
    virtual std::string finish() = 0;
    // How each line ends there.
    virtual std::string lineEnd() const
    {
        return "\n";
    }
    // Whether two writers were ever inside std::cout's buffer at once, where
    // the buffer can tell.
    virtual bool overlapped() const
    {
        return false;
    }
};

// Standard output itself, as the program finds it or no longer synchronised
// with stdio, captured in a file.
class StandardOutput : public Destination {
  public:
    // Captured in a scratch file, or in the file given.
    explicit StandardOutput(bool synchronised, platform::Handle file = {})
    {
        std::cout.flush();
        if (!synchronised) {
            std::ios::sync_with_stdio(false);
        }
        capture = file.get() == platform::Handle::none
                      ? std::make_unique<platform::CapturedOutput>()
                      : std::make_unique<platform::CapturedOutput>(std::move(file));
    }

    std::string finish() override
    {
        std::cout.flush();
        capture->end();
        return capture->text();
    }

    std::string lineEnd() const override
    {
        return platform::lineEnd;
    }

    // Asks for std::cout to be synchronised with stdio, and says whether it
    // was: the standard library has no call that only asks. Once it is not,
    // libstdc++ keeps it so for the rest of the process, whatever is asked.
    static bool resynchronise()
    {
        return std::ios::sync_with_stdio(true);
    }

  private:
    std::unique_ptr<platform::CapturedOutput> capture;
};

// A file's buffer, given to std::cout through rdbuf.
class FileBuffer : public Destination {
  public:
    FileBuffer()
        : path(std::filesystem::temp_directory_path() /
               ("println-test-" + std::to_string(std::random_device()()) + "-" +
                std::to_string(std::random_device()())))
    {
        if (!file.open(path, std::ios::out | std::ios::binary | std::ios::trunc)) {
            throw std::runtime_error("cannot open " + path.string());
        }
        saved = std::cout.rdbuf(&file);
    }

    ~FileBuffer() override
    {
        if (std::cout.rdbuf() == &file) {
            std::cout.rdbuf(saved);
        }
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    std::string finish() override
    {
        std::cout.rdbuf(saved);
        if (!file.close()) {
            throw std::runtime_error("cannot close " + path.string());
        }
        const std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            throw std::runtime_error("cannot read " + path.string());
        }
        return text.str();
    }

  private:
    std::filesystem::path path;
    std::filebuf file;
    std::streambuf *saved = nullptr;
};

// A buffer of the test's own, given to std::cout through rdbuf, that keeps
// what is written to it and notices two writers inside it at once. The first
// writer waits inside for up to a second for another to come in: where
// println calls do not take turns, another one does, so that the fault shows
// every time rather than by chance.
class TurnstileBuffer : public Destination, public std::streambuf {
  public:
    TurnstileBuffer()
    {
        saved = std::cout.rdbuf(this);
    }

    ~TurnstileBuffer() override
    {
        if (std::cout.rdbuf() == this) {
            std::cout.rdbuf(saved);
        }
    }

    std::string finish() override
    {
        std::cout.rdbuf(saved);
        const std::lock_guard<std::mutex> hold(guard);
        return written;
    }

    bool overlapped() const override
    {
        return crowded;
    }

  protected:
    int_type overflow(int_type ch) override
    {
        const Visit visit(*this);
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            const std::lock_guard<std::mutex> hold(guard);
            written.push_back(traits_type::to_char_type(ch));
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        const Visit visit(*this);
        const std::lock_guard<std::mutex> hold(guard);
        written.append(s, static_cast<std::size_t>(n));
        return n;
    }

    int sync() override
    {
        const Visit visit(*this);
        return 0;
    }

  private:
    // One writer's stay inside the buffer.
    class Visit {
      public:
        explicit Visit(TurnstileBuffer &buffer) : buffer(buffer)
        {
            if (buffer.inside++ > 0) {
                buffer.crowded = true;
            }
            if (buffer.visits++ == 0) {
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                while (!buffer.crowded && std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        }
        Visit(const Visit &) = delete;
        Visit &operator=(const Visit &) = delete;
        ~Visit()
        {
            --buffer.inside;
        }

      private:
        TurnstileBuffer &buffer;
    };

    std::streambuf *saved = nullptr;
    std::atomic<int> inside{0};
    std::atomic<bool> crowded{false};
    // An int: the exchange of a bool needs libatomic on some targets.
    std::atomic<int> visits{0};
    // Guards written alone, so that the test itself makes no data race.
    std::mutex guard;
    std::string written;
};

struct SetupCase : table::Row {
    std::vector<platform::Capability> needs;
    std::function<std::unique_ptr<Destination>()> destination;
};

class PrintlnThreadsTest : public ::testing::TestWithParam<SetupCase> {};

using Printer = void (*)(const std::string &);

void printHere(const std::string &text)
{
    println(text);
}

constexpr int linesPerThread = 200;

// The line that thread writes as its number line: distinct from every other,
// and long enough that a line split by another is likely to show.
std::string message(std::size_t thread, int line)
{
    std::string text = "thread " + std::to_string(thread) + " line " + std::to_string(line) + " ";
    text.resize(72, static_cast<char>('a' + thread));
    return text;
}

// Prints the lines of one thread for each printer given, all at once, and
// checks that the destination got every line whole, exactly once.
void expectWholeLinesFromThreads(Destination &destination, const std::vector<Printer> &printers)
{
    // All start at once, so that their calls meet. They wait without
    // spinning, which would hold up the start of the others under qemu-user.
    std::mutex gate;
    std::condition_variable opened;
    std::size_t ready = 0;
    std::vector<std::thread> threads;
    threads.reserve(printers.size());
    for (std::size_t thread = 0; thread < printers.size(); ++thread) {
        threads.emplace_back([thread, &printers, &gate, &opened, &ready] {
            {
                std::unique_lock<std::mutex> lock(gate);
                if (++ready == printers.size()) {
                    opened.notify_all();
                }
                opened.wait(lock, [&ready, &printers] { return ready == printers.size(); });
            }
            for (int line = 0; line < linesPerThread; ++line) {
                printers[thread](message(thread, line));
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    const std::string written = destination.finish();
    EXPECT_TRUE(std::cout.good());
    std::cout.clear();

    EXPECT_FALSE(destination.overlapped()) << "two println calls wrote at the same time";
    std::multiset<std::string> expected;
    for (std::size_t thread = 0; thread < printers.size(); ++thread) {
        for (int line = 0; line < linesPerThread; ++line) {
            expected.insert(message(thread, line));
        }
    }
    const std::string end = destination.lineEnd();
    std::vector<std::string> broken;
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t stop = written.find(end, start);
        if (stop == std::string::npos) {
            stop = written.size();
        }
        const std::string line = written.substr(start, stop - start);
        const auto found = expected.find(line);
        if (found == expected.end()) {
            broken.push_back(line);
        } else {
            expected.erase(found);
        }
        start = stop + end.size();
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " lines are broken, the first ["
                                << (broken.empty() ? "" : broken.front()) << "]";
    EXPECT_TRUE(expected.empty()) << expected.size() << " lines are missing, the first ["
                                  << (expected.empty() ? "" : *expected.begin()) << "]";
}

// Several threads print their lines at once, half of them from another
// translation unit, which must share the same turns.
TEST_P(PrintlnThreadsTest, KeepsLinesWholeAndOnce)
{
    for (const platform::Capability need : GetParam().needs) {
        SKIP_UNLESS(need);
    }
    const std::unique_ptr<Destination> destination = GetParam().destination();

    expectWholeLinesFromThreads(*destination,
                                {printHere, printFromOtherUnit, printHere, printFromOtherUnit});
}

// In this order: once std::cout is no longer synchronised with stdio, it stays
// so.
INSTANTIATE_TEST_SUITE_P(
    Setups, PrintlnThreadsTest,
    ::testing::Values(SetupCase{{"SyncedWithStdio"},
                                {platform::Capability::captureOutput},
                                []() -> std::unique_ptr<Destination> {
                                    if (!StandardOutput::resynchronise()) {
                                        throw std::logic_error(
                                            "std::cout is no longer synchronised with "
                                            "stdio: run this test in a process of its own");
                                    }
                                    return std::make_unique<StandardOutput>(true);
                                }},
                      SetupCase{{"NotSyncedWithStdio"},
                                {platform::Capability::captureOutput},
                                [] { return std::make_unique<StandardOutput>(false); }},
                      SetupCase{{"FileBuffer"}, {}, [] { return std::make_unique<FileBuffer>(); }},
                      SetupCase{
                          {"OwnBuffer"}, {}, [] { return std::make_unique<TurnstileBuffer>(); }}),
    table::byLabel);

// A shared library that prints takes turns with the program, where the system
// shares the static objects of inline functions between them.
TEST(PrintlnSharedLibraryTest, TakesTurnsWithTheProgram)
{
    SKIP_UNLESS(platform::Capability::sharedLibraryStatics);
    TurnstileBuffer destination;

    expectWholeLinesFromThreads(
        destination, {printHere, printFromSharedLibrary, printHere, printFromSharedLibrary});
}

// A buffer of the test's own, given to std::cout through rdbuf, set up to fail.
class Recorded : public Destination {
  public:
    explicit Recorded(const std::function<void(RecordingBuffer &)> &setup)
    {
        // Giving std::cout a buffer clears its state, so the setup comes after.
        saved = std::cout.rdbuf(&buffer);
        setup(buffer);
    }

    ~Recorded() override
    {
        if (std::cout.rdbuf() == &buffer) {
            std::cout.rdbuf(saved);
        }
    }

    std::string finish() override
    {
        std::cout.rdbuf(saved);
        return buffer.written;
    }

  private:
    RecordingBuffer buffer;
    std::streambuf *saved = nullptr;
};

// The text of most failures: its newline is byte 11.
const std::string lost = "Hello world";

struct FailureCase : table::Row {
    std::vector<platform::Capability> needs;
    // Readies std::cout, and the RecordingBuffer where it writes, to lose the
    // line. Without one, std::cout writes to standard output itself, no
    // longer synchronised with stdio, where no write fits: the line waits in
    // std::cout's own buffer until its flush.
    std::function<void(RecordingBuffer &)> setup;
    // How many bytes of the line reach the destination before it fails.
    std::size_t kept;
    std::string text = lost;
};

// Gives std::cout back as it was before each test: good, with its buffer and
// its formatting state (the exception mask among it).
class KeepsStdCout : public ::testing::Test {
  protected:
    void SetUp() override
    {
        saved = std::cout.rdbuf();
        format.copyfmt(std::cout);
    }

    void TearDown() override
    {
        std::cout.rdbuf(saved);
        std::cout.clear();
        std::cout.copyfmt(format);
    }

    std::streambuf *saved = nullptr;
    std::ios format{nullptr};
};

class PrintlnFailureTest : public KeepsStdCout,
                           public ::testing::WithParamInterface<FailureCase> {};

// Wherever a line stops, println returns, the bytes before that point are
// there as they were, nothing comes after them (the buffers take writes again
// once they have failed), and std::cout is failed, so that a caller who looks
// at it sees the loss.
TEST_P(PrintlnFailureTest, FailsStreamWritesNoMore)
{
    const FailureCase &c = GetParam();
    for (const platform::Capability need : c.needs) {
        SKIP_UNLESS(need);
    }
    const std::unique_ptr<Destination> destination =
        c.setup ? std::unique_ptr<Destination>(std::make_unique<Recorded>(c.setup))
                : std::make_unique<StandardOutput>(false, platform::fileWithRoomFor(0));

    EXPECT_NO_THROW(println(c.text));
    const bool failed = std::cout.fail();
    const std::string written = destination->finish();

    EXPECT_TRUE(failed) << "println must leave the failure for its caller to see";
    EXPECT_EQ(written, (c.text + "\n").substr(0, c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintlnFailureTest,
    ::testing::Values(
        FailureCase{
            {"AlreadyBad"}, {}, [](RecordingBuffer &) { std::cout.setstate(std::ios::badbit); }, 0},
        FailureCase{{"AlreadyFailed"},
                    {},
                    [](RecordingBuffer &) { std::cout.setstate(std::ios::failbit); },
                    0},
        // Nothing is written, yet std::cout alone would not count as failed.
        FailureCase{{"AlreadyAtEndOfFile"},
                    {},
                    [](RecordingBuffer &) { std::cout.setstate(std::ios::eofbit); },
                    0},
        FailureCase{{"RefusesFirstByte"}, {}, [](RecordingBuffer &b) { b.room = 0; }, 0},
        FailureCase{{"RefusesMidText"}, {}, [](RecordingBuffer &b) { b.room = 5; }, 5},
        FailureCase{
            {"RefusesNewline"}, {}, [](RecordingBuffer &b) { b.room = lost.size(); }, lost.size()},
        // The newline in a call of its own, refused.
        FailureCase{{"RefusesNewlineNoSpareRoom"},
                    {},
                    [](RecordingBuffer &b) { b.room = full.size(); },
                    full.size(),
                    full},
        FailureCase{
            {"FailsToFlush"}, {}, [](RecordingBuffer &b) { b.syncFails = true; }, lost.size() + 1},
        // With unitbuf, too, the line's first flush comes after its newline.
        FailureCase{{"FailsToFlushUnitbuf"},
                    {},
                    [](RecordingBuffer &b) {
                        b.syncFails = true;
                        std::cout << std::unitbuf;
                    },
                    lost.size() + 1},
        FailureCase{{"UnsyncedStdoutFull"},
                    {platform::Capability::captureOutput, platform::Capability::sealedFiles},
                    nullptr,
                    0}),
    table::byLabel);

// The buffer's call at which a line fails, for a text with no spare room:
// the text's write, the newline's, which then is a call of its own, or the
// flush.
enum class FailingCall { text, newline, flush };

struct ExceptionCase : table::Row {
    FailingCall call;
    std::ios::iostate mask;
    bool throws; // whether the buffer throws, rather than refusing the call
    // What leaves println: "nothing", "std::ios_base::failure" or "the buffer's".
    const char *thrown;
};

class PrintlnExceptionTest : public KeepsStdCout,
                             public ::testing::WithParamInterface<ExceptionCase> {};

// With an exception mask, or a buffer that throws, println lets through what
// std::cout's operations let through, at whichever of the buffer's calls it
// fails, leaves std::cout failed, and leaves its lock free: a later call,
// from another thread, writes its line. A lock left held would keep that call
// waiting until the test's timeout ends it.
TEST_P(PrintlnExceptionTest, PassesOnAndUnlocks)
{
    const ExceptionCase &c = GetParam();
    RecordingBuffer buffer;
    std::size_t kept = 0;
    switch (c.call) {
    case FailingCall::text:
        buffer.room = 0;
        break;
    case FailingCall::newline:
        buffer.room = kept = full.size();
        break;
    case FailingCall::flush:
        buffer.syncFails = true;
        kept = full.size() + 1;
        break;
    }
    buffer.throws = c.throws;
    std::cout.rdbuf(&buffer);
    std::cout.exceptions(c.mask);

    std::string thrown = "nothing";
    try {
        println(full);
    } catch (const RecordingBuffer::Fault &) {
        thrown = "the buffer's";
    } catch (const std::ios_base::failure &) {
        thrown = "std::ios_base::failure";
    }
    const bool failed = std::cout.fail();
    std::cout.exceptions(std::ios::goodbit);
    std::cout.clear();
    std::thread later([] { println("later"); });
    later.join();

    EXPECT_EQ(thrown, c.thrown);
    EXPECT_TRUE(failed) << "println must leave the failure for its caller to see";
    EXPECT_EQ(buffer.written, (full + "\n").substr(0, kept) + "later\n");
}

// Only badbit in the mask passes on what the buffer throws, as std::cout's
// own operations do: failbit alone does not.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, PrintlnExceptionTest,
    ::testing::Values(
        ExceptionCase{{"MaskedFailure"},
                      FailingCall::text,
                      std::ios::badbit,
                      false,
                      "std::ios_base::failure"},
        ExceptionCase{{"MaskedFailureAtFlush"},
                      FailingCall::flush,
                      std::ios::badbit,
                      false,
                      "std::ios_base::failure"},
        ExceptionCase{
            {"BufferThrowsMasked"}, FailingCall::text, std::ios::badbit, true, "the buffer's"},
        ExceptionCase{
            {"BufferThrowsUnmasked"}, FailingCall::text, std::ios::goodbit, true, "nothing"},
        ExceptionCase{
            {"BufferThrowsFailbitMasked"}, FailingCall::text, std::ios::failbit, true, "nothing"},
        ExceptionCase{{"BufferThrowsAtNewlineMasked"},
                      FailingCall::newline,
                      std::ios::badbit,
                      true,
                      "the buffer's"},
        ExceptionCase{{"BufferThrowsAtNewlineUnmasked"},
                      FailingCall::newline,
                      std::ios::goodbit,
                      true,
                      "nothing"},
        ExceptionCase{{"BufferThrowsAtFlushMasked"},
                      FailingCall::flush,
                      std::ios::badbit,
                      true,
                      "the buffer's"},
        ExceptionCase{{"BufferThrowsAtFlushUnmasked"},
                      FailingCall::flush,
                      std::ios::goodbit,
                      true,
                      "nothing"}),
    table::byLabel);

} // namespace
