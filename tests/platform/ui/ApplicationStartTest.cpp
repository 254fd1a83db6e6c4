#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <new>

namespace {

struct FailureCase {
    const char* what;
    std::function<void()> startUp;
    const char* shown;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.what;
}

class StartUpFailureDeathTest : public testing::TestWithParam<FailureCase> {};

// Without Qt's application no message box can be shown: the message goes to standard error, after the
// program's name.
TEST_P(StartUpFailureDeathTest, IsWrittenToStandardErrorAndEndsWithOne) {
    EXPECT_EXIT(
        {
            TApplication application;
            application.SetProgramName("stopwatch");
            std::_Exit(application.StartAndRun(GetParam().startUp));
        },
        testing::ExitedWithCode(1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFailureDeathTest,
    testing::Values(FailureCase{"our exception", [] { throw EReadError(); }, "stopwatch: Stream read error"},
                    FailureCase{"no memory", [] { throw std::bad_alloc(); }, "stopwatch: Out of memory"},
                    FailureCase{"something else", [] { throw 7; }, "stopwatch: Unknown error"}),
    NamedByWhat());

TEST(StartUp, WithoutFailureRunsTheLoopAndGivesItsResult) {
    TApplication application;
    bool started = false;
    // No form was created, so the loop has nothing to show and ends at once with 0.
    EXPECT_EQ(application.StartAndRun([&] { started = true; }), 0);
    EXPECT_TRUE(started);
}

} // namespace
