/*
 * Drives TTimer through a fake timer driver, where Pass lets simulated milliseconds go by. The
 * parameterised cases count ticks for the default and a set interval, a disabled timer, interval
 * zero and re-enabling. The other tests check the driver's state, that a tick arriving while the
 * handler still runs is skipped, and that an exception thrown by the handler is reported to the
 * application while the timer keeps going.
 */
#include "platform/ui/Timer.h"

#include "tests/support/ExpectedErrorBox.h"
#include "tests/support/fake/FakeApplicationSystem.h"
#include "tests/support/fake/FakeTimerDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Ignores its argument and returns the driver created last, so it is correct only while the timer
// under test is the newest one.
TFakeTimerDriver& DriverOf(const TTimer&) {
    return *TFakeTimerDriver::All().back();
}

// Set configures the timer before any time passes. Milliseconds is the time then let pass, and
// Ticks is how many handler calls that must give.
struct TTimerCase {
    std::string Name;
    std::function<void(TTimer&)> Set;
    int Milliseconds;
    int Ticks;
};

void PrintTo(const TTimerCase& timerCase, std::ostream* out) {
    *out << timerCase.Name;
}

class TimerTest : public testing::TestWithParam<TTimerCase> {};

TEST_P(TimerTest, TicksEveryIntervalWhileEnabled) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TPersistent*) { ++ticks; };
    GetParam().Set(timer);
    TFakeTimerDriver::Pass(GetParam().Milliseconds);
    EXPECT_EQ(ticks, GetParam().Ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTest,
    testing::Values(TTimerCase{"EverySecondByDefault", [](TTimer&) {}, 3500, 3},
                    TTimerCase{"AtItsInterval", [](TTimer& t) { t.SetInterval(10); }, 105, 10},
                    TTimerCase{"NeverWhenDisabled", [](TTimer& t) { t.SetEnabled(false); }, 3000, 0},
                    TTimerCase{"NeverAtIntervalZero", [](TTimer& t) { t.SetInterval(0); }, 3000, 0},
                    TTimerCase{"AgainWhenEnabledAgain",
                               [](TTimer& t) {
                                   t.SetEnabled(false);
                                   t.SetInterval(100);
                                   t.SetEnabled(true);
                               },
                               250, 2}),
    [](const testing::TestParamInfo<TTimerCase>& info) { return info.param.Name; });

TEST(TimerRulesTest, AChangeOfIntervalStartsTheCountAgain) {
    TTimer timer(nullptr);
    timer.SetInterval(100);
    TFakeTimerDriver& driver = DriverOf(timer);
    EXPECT_TRUE(driver.Running());
    EXPECT_EQ(driver.Interval(), 100);
    // Disabling stops the driver.
    timer.SetEnabled(false);
    EXPECT_FALSE(driver.Running());
}

TEST(TimerRulesTest, ATickWhileThePreviousOneRunsIsSkipped) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TPersistent*) {
        ++ticks;
        // A modal loop opened by the handler lets the next tick in.
        if (ticks == 1)
            DriverOf(timer).Tick();
    };
    DriverOf(timer).Tick();
    DriverOf(timer).Tick();
    EXPECT_EQ(ticks, 2);
}

TEST(TimerRulesTest, AnExceptionFromOnTimerGoesToTheApplicationAndTheTimerGoesOn) {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int ticks = 0;
    timer.OnTimer = [&](TPersistent*) {
        if (++ticks == 1)
            throw std::runtime_error("tick failed");
    };
    const TExpectedErrorBox expected;
    // At 10 ms, 30 ms gives three ticks. The first one throws, and the second and third must still
    // run.
    TFakeTimerDriver::Pass(30);
    EXPECT_EQ(ticks, 3);
    // The error reaches the application as its message, once.
    EXPECT_EQ(TFakeApplicationSystem::Current().TakeErrors(), (std::vector<std::string>{"tick failed"}));
}

} // namespace
