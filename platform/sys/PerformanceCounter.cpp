/*
 * Answers the counter and frequency from a test's fake while one is set, else from the system.
 */
#include "platform/sys/PerformanceCounter.h"

#include <stdexcept>

namespace {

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
    // Whether a counter function is set decides both readings, so a count and its frequency always
    // come from the same source.
    return Fake().counter ? Fake().counter() : SystemPerformanceCounter();
}

std::int64_t QueryPerformanceFrequency() {
    return Fake().counter ? Fake().frequency : SystemPerformanceFrequency();
}

void SetPerformanceCounterForTesting(std::function<std::int64_t()> counter, std::int64_t frequency) {
    // Refusing an empty function or a frequency of zero or less keeps QueryPerformanceFrequency
    // positive.
    if (!counter || frequency <= 0)
        throw std::invalid_argument("a fake performance counter needs a function and a positive frequency");
    Fake() = FakeCounter{std::move(counter), frequency};
}

void ResetPerformanceCounterForTesting() {
    Fake() = FakeCounter{};
}
