#include "platform/sys/PerformanceCounter.h"

#include <windows.h>

// Windows' own counter, of which the stopwatch takes its name. It never runs backwards; its frequency
// is fixed at start-up.
std::int64_t SystemPerformanceCounter() {
    LARGE_INTEGER count{};
    ::QueryPerformanceCounter(&count);
    return count.QuadPart;
}

std::int64_t SystemPerformanceFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value{};
        ::QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    return frequency;
}
