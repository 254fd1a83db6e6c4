#pragma once

#include <cstdint>
#include <functional>

// A high-resolution counter that never runs backwards and keeps counting while the machine sleeps
// (CLOCK_BOOTTIME in nanoseconds), so that a stopwatch left running over a suspend shows the true time.
std::int64_t QueryPerformanceCounter();
// Counts per second of QueryPerformanceCounter: always positive.
std::int64_t QueryPerformanceFrequency();

// Test-only: replaces the counter and its frequency until ResetPerformanceCounterForTesting is called.
void SetPerformanceCounterForTesting(std::function<std::int64_t()> counter, std::int64_t frequency);
void ResetPerformanceCounterForTesting();
