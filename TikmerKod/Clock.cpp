/*
 * Runs the stopwatch from the performance counter. Start/Stop records the start stamp and switches
 * the work timer on or off. Each tick turns the ticks since that stamp into ElapsedDays and the
 * label's text. Reset adds a row and restarts the count from now. animTimer reads ElapsedDays.
 */
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/TimeText.h"
#include "platform/sys/PerformanceCounter.h"
#include "platform/sys/TimeSeparator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"

#include <cmath>

std::int64_t StartStamp = 0;
double TickPeriod = 0;
double ElapsedDays = 0;
std::string TimeText;

std::int64_t ReadTickCounter() {
    return QueryPerformanceCounter();
}

// The elapsed time is computed afresh from the counter on every tick, never accumulated, so a late or
// skipped tick changes only how often the label refreshes.
void TTikmerOkno::workTimer(TPersistent*) {
    const std::int64_t count = ReadTickCounter();
    const std::int64_t frequency = QueryPerformanceFrequency();
    TickPeriod = static_cast<double>(1.0L / frequency);
    const std::int64_t ticks = count - StartStamp;
    const double seconds = static_cast<double>(static_cast<long double>(ticks) * TickPeriod);
    const double milliseconds = static_cast<double>(static_cast<long double>(seconds) * 1000);
    ElapsedDays = static_cast<double>(static_cast<long double>(milliseconds) / 1000 / 86400);
    // Whole days are dropped, so the label shows the time within the current day; 90 s gives
    // ElapsedDays of about 0.00104.
    const double dayFraction = ElapsedDays - std::trunc(ElapsedDays);
    TimeText = DayFractionText(dayFraction, TimeSeparator());
    czas->SetCaption(TimeText);
}

void TTikmerOkno::StartStopClick(TPersistent*) {
    if (!work->Enabled()) {
        StartStamp = ReadTickCounter();
        work->SetEnabled(true);
        return;
    }
    AppendLapRow("Stop", 0);
    work->SetEnabled(false);
}

void TTikmerOkno::ResetClick(TPersistent*) {
    if (!work->Enabled())
        return;
    // The tick runs first so that TimeText and ElapsedDays hold the present time when the row is
    // added.
    workTimer(this);
    AppendLapRow("Reset", 1);
    StartStamp = ReadTickCounter();
}
