#pragma once

#include <functional>
#include <memory>

// The system's timer behind a TTimer: once started, it calls its tick function every interval on the
// thread of the message loop until it is stopped or started again.
class TTimerDriver {
public:
    virtual ~TTimerDriver() = default;

    // Made by the backend of the system the program is built for.
    static std::unique_ptr<TTimerDriver> Create(std::function<void()> tick);

    // Restarts the timer with the interval, in milliseconds (above 0).
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};
