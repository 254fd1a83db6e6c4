/*
 * Implements the platform timer on SetTimer, with WM_TIMER sent to a message-only window whose
 * handler calls the tick. Start always stops the running timer first and then takes a fresh id.
 * Handle ticks only for the current id, and Stop or destruction kills that timer.
 */
#include "platform/ui/win32/TimerDriver.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

std::unique_ptr<TTimerDriver> TTimerDriver::Create(std::function<void()> tick) {
    return std::make_unique<TWin32TimerDriver>(std::move(tick));
}

TWin32TimerDriver::TWin32TimerDriver(std::function<void()> tick)
    : tick_(std::move(tick)),
      window_(THelperWindow::TKind::MessageOnly,
              [this](UINT message, WPARAM wParam, LPARAM) { return Handle(message, wParam); }) {}

TWin32TimerDriver::~TWin32TimerDriver() {
    Stop();
}

void TWin32TimerDriver::Start(int milliseconds) {
    Stop();
    // Id 0 stands for "none".
    if (++lastId_ == 0)
        ++lastId_;
    // SetTimer returns 0 on failure; currentId_ then stays 0 from the Stop above, so a later Stop
    // has nothing to kill.
    if (SetTimer(window_.Handle(), lastId_, static_cast<UINT>(milliseconds), nullptr) == 0)
        throw Exception("Cannot start a timer: " + SystemErrorMessage(static_cast<int>(GetLastError())));
    currentId_ = lastId_;
}

void TWin32TimerDriver::Stop() {
    if (currentId_ == 0)
        return;
    KillTimer(window_.Handle(), currentId_);
    currentId_ = 0;
}

std::optional<LRESULT> TWin32TimerDriver::Handle(UINT message, WPARAM wParam) {
    if (message != WM_TIMER)
        return std::nullopt;
    if (wParam == currentId_ && tick_)
        tick_();
    return 0;
}
