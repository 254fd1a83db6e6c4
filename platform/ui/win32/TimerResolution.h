#pragma once

// Raises the system's timer resolution to one millisecond while it lives. Windows otherwise wakes
// timers only at its clock tick of about 15.6 ms, which turns a 10 ms timer into one of 15.6 ms.
// The application holds one while it runs; where the system refuses, nothing changes.
class TTimerResolution {
public:
    TTimerResolution();
    ~TTimerResolution();
    TTimerResolution(const TTimerResolution&) = delete;
    TTimerResolution& operator=(const TTimerResolution&) = delete;

    bool Raised() const { return raised_; }

private:
    bool raised_ = false;
};
