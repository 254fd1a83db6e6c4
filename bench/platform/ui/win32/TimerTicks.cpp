// Counts the ticks that a timer of each interval gives in two seconds, at the system's timer
// resolution and at one millisecond: timer_ticks.exe [INTERVAL_MS...] (default 10).
#include "platform/ui/TimerDriver.h"
#include "platform/ui/win32/TimerResolution.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

namespace {

// Runs the message loop itself for two seconds. Each wait returns on input or after 5 ms, and the
// queue is then drained so the timer's messages reach the callback, which counts ticks through a
// reference capture.
int TicksInTwoSeconds(int interval) {
    int ticks = 0;
    const auto timer = TTimerDriver::Create([&] { ++ticks; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    timer->Start(interval);
    MSG message;
    while (std::chrono::steady_clock::now() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    return ticks;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> intervals;
    for (int i = 1; i < argc; ++i)
        intervals.push_back(std::atoi(argv[i]));
    if (intervals.empty())
        intervals.push_back(10);
    for (int interval : intervals) {
        const int coarse = TicksInTwoSeconds(interval);
        // The resolution object lives only to the end of this iteration, so the next interval is
        // measured at the system's resolution again.
        const TTimerResolution resolution;
        const int fine = TicksInTwoSeconds(interval);
        std::printf("%d ms: %d ticks in 2 s at the system's resolution, %d at 1 ms (%s)\n", interval, coarse,
                    fine, resolution.Raised() ? "raised" : "not raised");
    }
    return 0;
}
