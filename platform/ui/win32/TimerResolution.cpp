/*
 * Pairs timeBeginPeriod with timeEndPeriod, and ends the period only when the constructor's
 * request succeeded.
 */
#include "platform/ui/win32/TimerResolution.h"

#include <windows.h>

#include <timeapi.h>

namespace {

constexpr UINT PeriodMilliseconds = 1;

} // namespace

TTimerResolution::TTimerResolution() : raised_(timeBeginPeriod(PeriodMilliseconds) == TIMERR_NOERROR) {}

TTimerResolution::~TTimerResolution() {
    if (raised_)
        timeEndPeriod(PeriodMilliseconds);
}
