/*
 * Keeps a system timer driver running while the timer is enabled with a positive interval, and
 * passes each tick to OnTimer.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Events.h"
#include "platform/ui/TimerDriver.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner), driver_(TTimerDriver::Create([this] { Tick(); })) {
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

// Stop comes first, so a new interval restarts the count; an interval of 0 or less leaves the
// timer stopped.
void TTimer::Update() {
    driver_->Stop();
    if (enabled_ && interval_ > 0)
        driver_->Start(interval_);
}

void TTimer::Tick() {
    // Skips ticks that arrive while a handler is still running.
    if (ticking_ || !OnTimer)
        return;
    ticking_ = true;
    CallHandler([this] { OnTimer(this); });
    ticking_ = false;
}
