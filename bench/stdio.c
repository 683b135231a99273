// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

/* The same three lines in C with stdio, each flushed: a reference point for
   what the greeting program costs to run. */

#include <stdio.h>

int main(void)
{
    const char *name = "Zolp";
    const int age = 25;

    fputs("Hello world\n", stdout);
    fflush(stdout);
    printf("My name is ... %s\n", name);
    fflush(stdout);
    printf("I'm %d\n", age);
    fflush(stdout);
    return 0;
}
