#include "platform/sys/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(PerformanceCounter, CountsNanosecondsOfTheBootClock) {
    ResetPerformanceCounterForTesting();
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
    const std::int64_t before = QueryPerformanceCounter();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const std::int64_t after = QueryPerformanceCounter();
    const std::int64_t bootNanoseconds = std::int64_t(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    EXPECT_LE(before, bootNanoseconds);
    EXPECT_GE(after, bootNanoseconds);
}

TEST(PerformanceCounter, AFakeCounterStandsInUntilReset) {
    std::int64_t now = 42;
    SetPerformanceCounterForTesting([&] { return now; }, 1000);
    EXPECT_EQ(QueryPerformanceCounter(), 42);
    now = 7;
    EXPECT_EQ(QueryPerformanceCounter(), 7);
    EXPECT_EQ(QueryPerformanceFrequency(), 1000);
    ResetPerformanceCounterForTesting();
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
    EXPECT_GT(QueryPerformanceCounter(), 1000);
}

TEST(PerformanceCounter, AFakeCounterNeedsAPositiveFrequency) {
    EXPECT_THROW(SetPerformanceCounterForTesting([] { return 0; }, 0), std::invalid_argument);
    EXPECT_EQ(QueryPerformanceFrequency(), 1'000'000'000);
}

} // namespace
