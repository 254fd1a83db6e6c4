#include "platform/ui/Timer.h"

#include "platform/ui/Events.h"

#include <QTimer>

namespace {

// Qt's coarse timers may be 5 % late, which would make a 10 ms tick visibly uneven.
constexpr int PreciseBelowMilliseconds = 50;

} // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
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

void TTimer::Update() {
    timer_->stop();
    if (!enabled_ || interval_ <= 0)
        return;
    timer_->setTimerType(interval_ < PreciseBelowMilliseconds ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer_->start(interval_);
}

void TTimer::Tick() {
    if (ticking_ || !OnTimer)
        return;
    ticking_ = true;
    CallHandler([this] { OnTimer(this); });
    ticking_ = false;
}
