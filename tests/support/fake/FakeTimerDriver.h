#pragma once

#include "platform/ui/TimerDriver.h"

#include <functional>
#include <vector>

// A timer without a message loop: it runs only when a test lets time pass, and records its state.
class TFakeTimerDriver : public TTimerDriver {
public:
    explicit TFakeTimerDriver(std::function<void()> tick);
    ~TFakeTimerDriver() override;

    void Start(int milliseconds) override;
    void Stop() override;

    bool Running() const { return interval_ > 0; }
    int Interval() const { return interval_; }
    // One tick, as the system gives it when the interval has passed.
    void Tick() const;

    // The timers that exist now, oldest first.
    static const std::vector<TFakeTimerDriver*>& All();
    // Lets time pass: every running timer ticks as often as its interval fits into it, in the order
    // their ticks fall due.
    static void Pass(int milliseconds);

private:
    std::function<void()> tick_;
    int interval_ = 0;
    int sinceTick_ = 0;
};
