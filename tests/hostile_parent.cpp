// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Starts a command (looked for in PATH) the way a careless parent might: with
// SIGCHLD and SIGPIPE ignored and every signal blocked. A test run under it
// shows that its verdict does not hang on the signal state it inherits.

#include <csignal>
#include <cstdio>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        // Where even this cannot be written, the status says it all.
        static_cast<void>(std::fputs("usage: hostile_parent PROGRAM [ARGUMENT...]\n", stderr));
        return 2;
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigset_t all;
    sigfillset(&all);
    if (sigaction(SIGCHLD, &ignore, nullptr) != 0 || sigaction(SIGPIPE, &ignore, nullptr) != 0 ||
        // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread, which execs next
        sigprocmask(SIG_SETMASK, &all, nullptr) != 0) {
        std::perror("hostile_parent");
        return 126;
    }
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
