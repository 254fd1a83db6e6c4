#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <grp.h>
#include <unistd.h>

// For death tests that check what a user without rights to a folder sees: as root (where permission
// bits do not apply) the child process first becomes the user "nobody". The child prints the message
// of the exception that action raises to stderr and exits with 0, or exits with 1 when nothing is
// raised, so EXPECT_EXIT can match the message.
template <typename Action> [[noreturn]] void RunWithoutRootAndReportError(Action action) {
    constexpr uid_t Nobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
        std::fprintf(stderr, "cannot drop root rights\n");
        std::_Exit(2);
    }
    try {
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(0);
    }
    std::_Exit(1);
}
