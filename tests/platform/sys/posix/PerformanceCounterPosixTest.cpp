/*
 * Checks that the POSIX performance counter ticks one billion times per second and reads
 * CLOCK_BOOTTIME. It does this by taking a direct clock_gettime reading between two reads of the
 * counter.
 */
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
    // Whole seconds are scaled to nanoseconds before adding the rest; for example, 2 s and 5 ns
    // give 2000000005.
    const std::int64_t bootNanoseconds = std::int64_t(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
    EXPECT_LE(before, bootNanoseconds);
    EXPECT_GE(after, bootNanoseconds);
}

} // namespace
