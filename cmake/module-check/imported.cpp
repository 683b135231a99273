// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

#include <string>

import LinePrinter;

void included();

int main()
{
    println("imported");
    included();
}
