// SPDX-FileCopyrightText: The greeting authors
// SPDX-License-Identifier: BSL-1.0

// Prints through a unit that imports LinePrinter and one that includes it,
// which must take one lock. First a turnstile: a line of the importing unit
// waits in the buffer for up to two seconds, during which a line of the
// including unit gets in only if it takes another lock. Then threads of
// both units at once, on a buffer of std::cout's own, whose lines must come
// out whole.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

void print_imported(const std::string &text);
void print_included(const std::string &text);

namespace {

class Turnstile : public std::streambuf {
  public:
    explicit Turnstile(std::streambuf *out) : out(out)
    {
    }

    void wait_for_first()
    {
        std::unique_lock<std::mutex> hold(guard);
        changed.wait(hold, [this] { return first_in; });
    }

    bool met()
    {
        const std::lock_guard<std::mutex> hold(guard);
        return together;
    }

  protected:
    std::streamsize xsputn(const char *text, std::streamsize size) override
    {
        enter();
        const std::streamsize written = out->sputn(text, size);
        leave();
        return written;
    }

    int_type overflow(int_type character) override
    {
        enter();
        const int_type written = out->sputc(traits_type::to_char_type(character));
        leave();
        return written;
    }

    int sync() override
    {
        return out->pubsync();
    }

  private:
    void enter()
    {
        std::unique_lock<std::mutex> hold(guard);
        together = together || inside > 0;
        ++inside;
        changed.notify_all();
        if (!first_in) {
            first_in = true;
            changed.notify_all();
            changed.wait_for(hold, std::chrono::seconds(2), [this] { return inside > 1; });
        }
    }

    void leave()
    {
        const std::lock_guard<std::mutex> hold(guard);
        --inside;
    }

    std::streambuf *out;
    std::mutex guard;
    std::condition_variable changed;
    int inside = 0;
    bool first_in = false;
    bool together = false;
};

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);

    Turnstile turnstile(std::cout.rdbuf());
    std::streambuf *const buffer = std::cout.rdbuf(&turnstile);
    std::thread imported([] { print_imported("imported: turnstile"); });
    turnstile.wait_for_first();
    std::thread included([] { print_included("included: turnstile"); });
    imported.join();
    included.join();
    std::cout.rdbuf(buffer);
    if (turnstile.met()) {
        std::fputs("lines: a line of the including unit got into the buffer while one of the "
                   "importing unit was there: the two units take two locks\n",
                   stderr);
        return 1;
    }

    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([thread] {
            const bool imports = thread % 2 == 0;
            for (int line = 0; line < 100; ++line) {
                const std::string text = (imports ? "imported " : "included ") +
                                         std::to_string(thread) + " " + std::to_string(line) + " " +
                                         std::string(40, 'x');
                (imports ? print_imported : print_included)(text);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    return std::cout ? 0 : 1;
}
