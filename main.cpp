// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// greeting: introduces itself in three lines on standard output.

#include "LinePrinter"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

int main()
{
    println("Hello world");

    const std::string sentence = "My name is ... ";
    const std::string name = "Zolp";
    println(sentence + name);

    const std::int32_t age = 25;
    println("I'm " + std::to_string(age));

    // The failure state of std::cout is sticky, so one look here catches a
    // write or flush that failed on any of the lines. Lost output must not
    // end in a successful exit status.
    if (!std::cout) {
        std::cerr << "greeting: write error\n";
        return EXIT_FAILURE;
    }
    return 0;
}
