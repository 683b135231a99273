// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// println's body as version 1.6.0 had it, kept unchanged so that a line's
// cost is held to it in the same run, with the same compiler and library.

#ifndef PRINTLN_1_6_0_INCLUDED
#define PRINTLN_1_6_0_INCLUDED

#include <iostream>
#include <mutex>
#include <string>

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, as println
inline void println160(std::string text)
{
    static std::mutex turn;
    const std::lock_guard<std::mutex> hold(turn);
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.put('\n');
    std::cout.flush();
    if (std::cout.rdstate() == std::ios::eofbit) {
        std::cout.setstate(std::ios::failbit);
    }
}

#endif
