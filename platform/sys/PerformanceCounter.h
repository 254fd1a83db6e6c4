#pragma once

#include <cstdint>
#include <functional>

// A high-resolution counter that never runs backwards: the system's counter below, unless a test has
// put a fake in its place.
std::int64_t QueryPerformanceCounter();
// Counts per second of QueryPerformanceCounter: always positive.
std::int64_t QueryPerformanceFrequency();

// The system's counter. On Linux CLOCK_BOOTTIME in nanoseconds, which keeps counting while the machine
// sleeps, so that a stopwatch left running over a suspend shows the true time; on Windows the
// system's performance counter of the same name.
std::int64_t SystemPerformanceCounter();
std::int64_t SystemPerformanceFrequency();

// Test-only: replaces the counter and its frequency until ResetPerformanceCounterForTesting is called.
void SetPerformanceCounterForTesting(std::function<std::int64_t()> counter, std::int64_t frequency);
void ResetPerformanceCounterForTesting();
