#pragma once

#include "platform/ui/TimerDriver.h"
#include "platform/ui/win32/HelperWindow.h"

// A TTimerDriver on SetTimer, ticking through a message-only window of its own. Each start uses a new
// timer id, and only the current id ticks, so a WM_TIMER that was queued before Stop or before a
// restart never arrives. Windows rounds the interval up to USER_TIMER_MINIMUM and ticks at the
// system's timer resolution unless TTimerResolution raises it.
class TWin32TimerDriver : public TTimerDriver {
public:
    explicit TWin32TimerDriver(std::function<void()> tick);
    ~TWin32TimerDriver() override;

    void Start(int milliseconds) override;
    void Stop() override;

private:
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam);

    std::function<void()> tick_;
    THelperWindow window_;
    UINT_PTR currentId_ = 0;
    UINT_PTR lastId_ = 0;
};
