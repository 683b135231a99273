// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// A program of two translation units that both use LinePrinter.

#include "LinePrinter"

static_assert(__cplusplus == 201103L, "the library must leave this program at C++11");

void printFromSecondUnit();

int main()
{
    println("consumer: first unit");
    printFromSecondUnit();
}
