// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Run under callgrind, tells what one more line costs a program that prints
// many: for each way of printing a line (println, println as 1.6.0 had it,
// and C's puts followed by fflush) and each length of text from FIRST to
// LAST, it prints 1,000 lines, then 1,000 more between a zeroing of
// callgrind's counts and a dump of them named "WAY LENGTH". Each text is
// built once and passed to println by value, as callers do.

#include "LinePrinter"
#include "println-1.6.0.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void byPrintln(const std::string &line)
{
    println(line);
}

void byPrintln160(const std::string &line)
{
    println160(line);
}

void byPuts(const std::string &line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

template <void (*print)(const std::string &)>
void measure(const char *way, unsigned long first, unsigned long last)
{
    constexpr int lines = 1000;
    for (unsigned long length = first; length <= last; ++length) {
        const std::string line(length, 'x');
        const std::string name = std::string(way) + " " + std::to_string(length);
        for (int n = 0; n < lines; ++n) {
            print(line);
        }
        CALLGRIND_ZERO_STATS;
        for (int n = 0; n < lines; ++n) {
            print(line);
        }
        CALLGRIND_DUMP_STATS_AT(name.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: lines FIRST LAST\n", stderr);
        return 2;
    }
    const unsigned long first = std::strtoul(argv[1], nullptr, 10);
    const unsigned long last = std::strtoul(argv[2], nullptr, 10);
    measure<byPrintln>("println", first, last);
    measure<byPrintln160>("println-1.6.0", first, last);
    measure<byPuts>("puts", first, last);
    return 0;
}
