/*
 * Tests TTimerDriver, which calls its function at each interval once started. Ticks are counted
 * while the test runs the thread's message loop with PumpMessagesFor or PumpMessagesUntil, and a
 * Sleep without pumping lets ticks fall due undelivered. Stop, a new Start and destruction must
 * each drop any tick still owed.
 */
#include "platform/ui/TimerDriver.h"

#include "tests/platform/ui/win32/MessagePump.h"

#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The thread kept is the one that builds the counter, the test's. Tick's function holds a pointer
// to the counter, which each test declares before the timer so that it outlives it.
struct TickCounter {
    int ticks = 0;
    bool offThread = false;
    std::thread::id thread = std::this_thread::get_id();

    std::function<void()> Tick() {
        return [this] {
            ++ticks;
            offThread = offThread || std::this_thread::get_id() != thread;
        };
    }
};

} // namespace

TEST(TimerDriver, TicksArriveOnTheThreadOfTheLoop) {
    TickCounter counter;
    const std::unique_ptr<TTimerDriver> timer = TTimerDriver::Create(counter.Tick());
    timer->Start(10);
    PumpMessagesFor(500ms);
    // At 10 ms, 500 ms allows about 50 ticks; asking for 5 leaves room for a slow machine.
    EXPECT_GE(counter.ticks, 5);
    EXPECT_FALSE(counter.offThread);
}

TEST(TimerDriver, NoTickArrivesAfterStopEvenWhenOneWasDue) {
    TickCounter counter;
    const std::unique_ptr<TTimerDriver> timer = TTimerDriver::Create(counter.Tick());
    timer->Start(10);
    ASSERT_TRUE(PumpMessagesUntil([&] { return counter.ticks >= 2; }, 5s));
    // Several intervals pass without the loop running, so the system owes the timer a tick.
    Sleep(60);
    timer->Stop();
    const int atStop = counter.ticks;
    PumpMessagesFor(200ms);
    EXPECT_EQ(counter.ticks, atStop);
}

TEST(TimerDriver, RestartingTakesTheNewInterval) {
    TickCounter counter;
    const std::unique_ptr<TTimerDriver> timer = TTimerDriver::Create(counter.Tick());
    timer->Start(60'000);
    // The second Start replaces the 60-second interval, since no five ticks could otherwise come
    // within 5 s.
    timer->Start(10);
    EXPECT_TRUE(PumpMessagesUntil([&] { return counter.ticks >= 5; }, 5s));

    // From fast to slow: the fast timer is gone, including a tick it owed.
    Sleep(60);
    timer->Start(60'000);
    const int atRestart = counter.ticks;
    PumpMessagesFor(200ms);
    EXPECT_EQ(counter.ticks, atRestart);
}

TEST(TimerDriver, StartsAgainAfterStop) {
    TickCounter counter;
    const std::unique_ptr<TTimerDriver> timer = TTimerDriver::Create(counter.Tick());
    timer->Start(10);
    timer->Stop();
    timer->Start(10);
    EXPECT_TRUE(PumpMessagesUntil([&] { return counter.ticks >= 3; }, 5s));
}

TEST(TimerDriver, DestroyingARunningTimerEndsItsTicks) {
    int ticksAfterDestruction = 0;
    bool destroyed = false;
    std::unique_ptr<TTimerDriver> timer = TTimerDriver::Create([&] {
        if (destroyed)
            ++ticksAfterDestruction;
    });
    timer->Start(10);
    Sleep(60);
    timer.reset();
    // Set only after reset, so any tick counted later came from the destroyed timer.
    destroyed = true;
    PumpMessagesFor(200ms);
    EXPECT_EQ(ticksAfterDestruction, 0);
}

TEST(TimerDriver, TimersRunSideBySide) {
    TickCounter fast;
    TickCounter slow;
    const std::unique_ptr<TTimerDriver> first = TTimerDriver::Create(fast.Tick());
    const std::unique_ptr<TTimerDriver> second = TTimerDriver::Create(slow.Tick());
    first->Start(10);
    second->Start(10);
    EXPECT_TRUE(PumpMessagesUntil([&] { return fast.ticks >= 3 && slow.ticks >= 3; }, 5s));
    second->Stop();
    const int slowAtStop = slow.ticks;
    const int fastAtStop = fast.ticks;
    EXPECT_TRUE(PumpMessagesUntil([&] { return fast.ticks >= fastAtStop + 3; }, 5s));
    EXPECT_EQ(slow.ticks, slowAtStop);
}
