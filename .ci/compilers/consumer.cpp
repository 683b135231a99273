// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// A program of two translation units that both use LinePrinter, built by
// every compiler that CI installs: its output must be exact.

#include "LinePrinter"

#include <iomanip>
#include <iostream>
#include <string>

void printFromSecondUnit();

int main()
{
    // A width and a fill set on the stream pad no line, and a zero byte is
    // text like any other.
    std::cout << std::setw(12) << std::setfill('*');
    std::string text = "first";
    text += '\0';
    text += "unit";
    println(text);
    printFromSecondUnit();
    return std::cout ? 0 : 1;
}
