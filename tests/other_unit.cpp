// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Included first and alone, so that this file only compiles if the header
// brings in everything it needs.
#include "LinePrinter"

// And again, so that it only compiles if the header can be included twice in
// one translation unit.
#include "LinePrinter"

void printFromOtherUnit(const std::string &text)
{
    println(text);
}
