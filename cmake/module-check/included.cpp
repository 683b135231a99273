// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

#include "LinePrinter"

void included()
{
    println("included");
}
