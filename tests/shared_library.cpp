// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// A shared library of its own that prints with println, so that the tests can
// show that a program and its shared libraries take the same turns.

#include "LinePrinter"

#include "println_shared_export.h"

PRINTLN_SHARED_EXPORT void printFromSharedLibrary(const std::string &text)
{
    println(text);
}
