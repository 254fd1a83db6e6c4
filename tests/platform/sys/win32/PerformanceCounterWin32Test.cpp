/*
 * Checks that on Windows the counter reports the system's own performance frequency and reads the
 * system counter. A direct ::QueryPerformanceCounter call is taken between two reads of the
 * wrapper.
 */
#include "platform/sys/PerformanceCounter.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PerformanceCounter, CountsWithTheSystemsPerformanceCounter) {
    ResetPerformanceCounterForTesting();
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(::QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(QueryPerformanceFrequency(), frequency.QuadPart);
    const std::int64_t before = QueryPerformanceCounter();
    LARGE_INTEGER system{};
    ::QueryPerformanceCounter(&system);
    const std::int64_t after = QueryPerformanceCounter();
    // before, the system value and after can only fall in this order if the wrapper counts on the
    // same clock as the system call.
    EXPECT_LE(before, system.QuadPart);
    EXPECT_GE(after, system.QuadPart);
}

} // namespace
