#include "LinePrinter"

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <vector>

// Defined in other_unit.cpp, which includes the header as well.
void printFromOtherUnit(const std::string &text);

static_assert(std::is_same<decltype(&::println), void (*)(std::string)>::value,
              "println takes its text by value and returns nothing");

// Our own targets are built as standard C++. With GNU extensions (gnu++17, the
// default of GCC and Clang), they leave __STRICT_ANSI__ undefined.
#if defined(__GNUC__) && !defined(__STRICT_ANSI__)
#error "built with GNU extensions, not as standard C++"
#endif

namespace {

// Stands in for standard output: keeps every byte written to it and, for each
// flush, how many bytes had been written by then. A broken buffer refuses
// every write, as a closed descriptor or a full disk would.
class RecordingBuffer : public std::streambuf {
  public:
    std::string written;
    std::vector<std::size_t> flushes;
    bool broken = false;

  protected:
    int_type overflow(int_type ch) override
    {
        if (broken) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            written.push_back(traits_type::to_char_type(ch));
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char *s, std::streamsize n) override
    {
        if (broken) {
            return 0;
        }
        written.append(s, static_cast<std::size_t>(n));
        return n;
    }

    int sync() override
    {
        flushes.push_back(written.size());
        return broken ? -1 : 0;
    }
};

// Points std::cout at a RecordingBuffer for the length of one test.
class PrintlnTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        saved = std::cout.rdbuf(&buffer);
    }

    void TearDown() override
    {
        std::cout.rdbuf(saved);
        std::cout.clear();
    }

    RecordingBuffer buffer;
    std::streambuf *saved = nullptr;
};

struct TextCase {
    const char *label;
    std::string text;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.label;
}

class PrintlnTextTest : public PrintlnTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PrintlnTextTest, WritesTheTextUnchangedThenOneNewlineThenFlushes)
{
    const std::string &text = GetParam().text;

    println(text);

    EXPECT_EQ(buffer.written, text + "\n");
    EXPECT_EQ(buffer.flushes, std::vector<std::size_t>{text.size() + 1})
        << "expected a single flush, after the newline";
    EXPECT_TRUE(std::cout.good());
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintlnTextTest,
                         ::testing::Values(TextCase{"Empty", ""}, TextCase{"Plain", "Hello world"},
                                           TextCase{"SurroundingSpaces", "  padded\t "},
                                           TextCase{"OwnNewlines", "\nfirst\nsecond\n"},
                                           TextCase{"ZeroBytes", std::string("a\0b\0\0", 5)},
                                           TextCase{"Long", std::string(100000, 'x') + "end"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(PrintlnTest, WritesNothingToAStreamThatHasAlreadyFailed)
{
    std::cout.setstate(std::ios::badbit);

    EXPECT_NO_THROW(println("lost"));

    EXPECT_EQ(buffer.written, "");
    EXPECT_TRUE(std::cout.bad()) << "println must leave the failure for its caller to see";
}

TEST_F(PrintlnTest, ReturnsNormallyAndLeavesTheStreamFailedWhenTheWriteFails)
{
    buffer.broken = true;

    EXPECT_NO_THROW(println("lost"));

    EXPECT_TRUE(std::cout.bad()) << "println must leave the failure for its caller to see";
}

TEST_F(PrintlnTest, WorksFromASecondTranslationUnit)
{
    printFromOtherUnit("from elsewhere");

    EXPECT_EQ(buffer.written, "from elsewhere\n");
}

} // namespace
