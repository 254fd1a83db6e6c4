/*
 * Keeps every live fake timer in one list, in the order they were made. Pass advances them one
 * millisecond at a time: each timer counts up to its interval and ticks when it reaches it.
 */
#include "tests/support/fake/FakeTimerDriver.h"

#include <algorithm>

namespace {

std::vector<TFakeTimerDriver*>& Timers() {
    static std::vector<TFakeTimerDriver*> timers;
    return timers;
}

} // namespace

std::unique_ptr<TTimerDriver> TTimerDriver::Create(std::function<void()> tick) {
    return std::make_unique<TFakeTimerDriver>(std::move(tick));
}

TFakeTimerDriver::TFakeTimerDriver(std::function<void()> tick) : tick_(std::move(tick)) {
    Timers().push_back(this);
}

TFakeTimerDriver::~TFakeTimerDriver() {
    Timers().erase(std::remove(Timers().begin(), Timers().end(), this), Timers().end());
}

void TFakeTimerDriver::Start(int milliseconds) {
    interval_ = milliseconds;
    sinceTick_ = 0;
}

void TFakeTimerDriver::Stop() {
    interval_ = 0;
    sinceTick_ = 0;
}

void TFakeTimerDriver::Tick() const {
    tick_();
}

const std::vector<TFakeTimerDriver*>& TFakeTimerDriver::All() {
    return Timers();
}

void TFakeTimerDriver::Pass(int milliseconds) {
    for (int passed = 0; passed < milliseconds; ++passed) {
        // A tick may start, stop or free timers: each step works on the timers as they are then.
        const std::vector<TFakeTimerDriver*> timers = Timers();
        for (TFakeTimerDriver* timer : timers) {
            // Skips timers freed by an earlier tick in this step, so a freed timer is never
            // touched.
            if (std::find(Timers().begin(), Timers().end(), timer) == Timers().end() || !timer->Running())
                continue;
            // A timer with interval 250 ticks at 250, 500, 750 and 1000 ms under Pass(1000);
            // timers due in the same millisecond tick in list order.
            if (++timer->sinceTick_ < timer->interval_)
                continue;
            timer->sinceTick_ = 0;
            timer->Tick();
        }
    }
}
