// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Prints COUNT lines of 42 bytes (41 characters and a newline), all from one
// std::string, with println or with C's puts followed by fflush: run with two
// counts, it tells what one more line costs a program that prints many.

#include "LinePrinter"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "println") != 0 && std::strcmp(argv[1], "puts") != 0)) {
        std::fputs("usage: lines println|puts COUNT\n", stderr);
        return 2;
    }
    const bool withPuts = std::strcmp(argv[1], "puts") == 0;
    const long count = std::strtol(argv[2], nullptr, 10);
    const std::string line(41, 'x');
    for (long n = 0; n < count; ++n) {
        if (withPuts) {
            std::puts(line.c_str());
            std::fflush(stdout);
        } else {
            println(line);
        }
    }
    return 0;
}
