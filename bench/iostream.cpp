// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// The same three lines as literals through std::cout and std::endl: the least
// that an iostream program with this output costs to run.

#include <iostream>

int main()
{
    std::cout << "Hello world" << std::endl;
    std::cout << "My name is ... Zolp" << std::endl;
    std::cout << "I'm 25" << std::endl;
}
