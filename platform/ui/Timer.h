#pragma once

#include "platform/core/Component.h"

#include <memory>

class TTimerDriver;

// A timer that raises OnTimer every Interval milliseconds while it is enabled. Short intervals are
// kept precisely. A tick that comes while the previous one is still running (in a modal loop that
// its handler opened) is skipped.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

    std::string ClassName() const override { return "TTimer"; }

private:
    void Update();
    void Tick();

    std::unique_ptr<TTimerDriver> driver_;
    bool enabled_ = true;
    int interval_ = 1000;
    bool ticking_ = false;
};
