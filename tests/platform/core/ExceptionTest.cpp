/*
 * Checks that CurrentExceptionMessage, called inside a catch-all handler, turns whatever is in
 * flight into the message a user sees. The library's own read error, a standard exception's text,
 * running out of memory and a thrown plain int each map to a fixed or carried message.
 */
#include "platform/core/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

std::string MessageWhenThrown(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return CurrentExceptionMessage();
    }
    // A lambda that throws nothing yields this text, so the case fails with a readable mismatch
    // instead of passing.
    return "nothing thrown";
}

} // namespace

TEST(ExceptionTest, TheHandledExceptionGivesTheMessageTheUserSees) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::string message;
    };
    const Case cases[] = {
        {"one of ours", [] { throw EReadError(); }, "Stream read error"},
        {"a standard one", [] { throw std::runtime_error("Zła wartość"); }, "Zła wartość"},
        {"memory running out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"something that is no exception", [] { throw 42; }, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageWhenThrown(c.raise), c.message) << c.what;
}
