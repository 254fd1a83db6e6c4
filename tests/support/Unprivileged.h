#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <grp.h>
#include <unistd.h>

// The user that tests run as where root would pass every permission check.
constexpr uid_t NobodyUser = 65534;
constexpr gid_t NobodyGroup = 65534;

// In a death test's child: as root (where permission bits do not apply) the process becomes the user
// "nobody" first; exits with 2 where it cannot.
inline void DropRootRights() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroup) != 0 || ::setuid(NobodyUser) != 0)) {
        std::fprintf(stderr, "cannot drop root rights\n");
        std::_Exit(2);
    }
}

// For death tests that check what a user without rights to a folder sees. The child prints the message
// of the exception that action raises to stderr and exits with 0, or exits with 1 when nothing is
// raised, so EXPECT_EXIT can match the message.
template <typename Action> [[noreturn]] void RunWithoutRootAndReportError(Action action) {
    DropRootRights();
    try {
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(0);
    }
    std::_Exit(1);
}

// For death tests of what such a user can do: the child exits with 0 when action returns, and prints
// the message of an exception that it raises to stderr and exits with 1.
template <typename Action> [[noreturn]] void RunWithoutRoot(Action action) {
    DropRootRights();
    try {
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(1);
    }
    std::_Exit(0);
}
