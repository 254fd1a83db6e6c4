#include "platform/ui/TimerDriver.h"

#include <QTimer>

namespace {

// Qt's coarse timers may be 5 % late, which would make a 10 ms tick visibly uneven.
constexpr int PreciseBelowMilliseconds = 50;

class TQtTimerDriver : public TTimerDriver {
public:
    explicit TQtTimerDriver(std::function<void()> tick) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }

    void Start(int milliseconds) override {
        timer_.setTimerType(milliseconds < PreciseBelowMilliseconds ? Qt::PreciseTimer : Qt::CoarseTimer);
        timer_.start(milliseconds);
    }

    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<TTimerDriver> TTimerDriver::Create(std::function<void()> tick) {
    return std::make_unique<TQtTimerDriver>(std::move(tick));
}
