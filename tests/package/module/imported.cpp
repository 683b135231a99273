// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// GCC 14 rejects a standard header included after an import that reaches
// the same declarations, so the header comes first.
#include <string>

import LinePrinter;

void print_imported(const std::string &text)
{
    println(text);
}
