#include "platform/ui/TimerDriver.h"

#include "platform/ui/win32/Win32TimerDriver.h"

std::unique_ptr<TTimerDriver> TTimerDriver::Create(std::function<void()> tick) {
    return std::make_unique<TWin32TimerDriver>(std::move(tick));
}
