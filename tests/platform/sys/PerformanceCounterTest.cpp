/*
 * Checks that SetPerformanceCounterForTesting replaces QueryPerformanceCounter and
 * QueryPerformanceFrequency until ResetPerformanceCounterForTesting is called, and that a zero
 * frequency is refused.
 */
#include "platform/sys/PerformanceCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(PerformanceCounter, AFakeCounterStandsInUntilReset) {
    std::int64_t now = 42;
    // The lambda captures now by reference, so changing now changes what the next query returns.
    SetPerformanceCounterForTesting([&] { return now; }, 1000);
    EXPECT_EQ(QueryPerformanceCounter(), 42);
    now = 7;
    EXPECT_EQ(QueryPerformanceCounter(), 7);
    EXPECT_EQ(QueryPerformanceFrequency(), 1000);
    ResetPerformanceCounterForTesting();
    EXPECT_EQ(QueryPerformanceFrequency(), SystemPerformanceFrequency());
    EXPECT_GT(QueryPerformanceCounter(), 1000);
}

TEST(PerformanceCounter, AFakeCounterNeedsAPositiveFrequency) {
    EXPECT_THROW(SetPerformanceCounterForTesting([] { return 0; }, 0), std::invalid_argument);
    // The refused call must leave the system frequency in use.
    EXPECT_EQ(QueryPerformanceFrequency(), SystemPerformanceFrequency());
}

} // namespace
