#include "platform/sys/PerformanceCounter.h"

#include <ctime>
#include <stdexcept>

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;

struct FakeCounter {
    std::function<std::int64_t()> counter;
    std::int64_t frequency = 0;
};

FakeCounter& Fake() {
    static FakeCounter fake;
    return fake;
}

} // namespace

std::int64_t QueryPerformanceCounter() {
    if (Fake().counter)
        return Fake().counter();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

std::int64_t QueryPerformanceFrequency() {
    return Fake().counter ? Fake().frequency : NanosecondsPerSecond;
}

void SetPerformanceCounterForTesting(std::function<std::int64_t()> counter, std::int64_t frequency) {
    if (!counter || frequency <= 0)
        throw std::invalid_argument("a fake performance counter needs a function and a positive frequency");
    Fake() = FakeCounter{std::move(counter), frequency};
}

void ResetPerformanceCounterForTesting() {
    Fake() = FakeCounter{};
}
