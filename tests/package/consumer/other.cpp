// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

#include "LinePrinter"

void printFromSecondUnit()
{
    println("consumer: second unit");
}
