/*
 * Gives a nanosecond counter from CLOCK_BOOTTIME, which keeps counting through suspend, with a
 * fixed frequency of one billion ticks a second.
 */
#include "platform/sys/PerformanceCounter.h"

#include <ctime>

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;

} // namespace

std::int64_t SystemPerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

std::int64_t SystemPerformanceFrequency() {
    return NanosecondsPerSecond;
}
