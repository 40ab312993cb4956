// Timers on QTimer. Qt does not fire a timer again while its timeout handler is
// still running (a nested loop inside it sees no ticks of that timer), but the
// elements expect Windows' behaviour, where a timer keeps ticking inside a nested
// loop. So the timeout only posts a tick event, at most one at a time, and the
// tick runs from whatever loop delivers that event.
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <algorithm>

#include "platform/common/Backend.h"
#include "platform/common/TimerNative.h"

namespace platform {

namespace {
QEvent::Type tickEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TickEvent : public QEvent {
public:
    explicit TickEvent(std::uint64_t stamp) : QEvent(tickEvent()), generation(stamp) {}
    std::uint64_t generation;
};

class QtTimer final : public QObject, public Timer::Native {
public:
    explicit QtTimer(Timer& owner) : owner_(owner) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (tickWaiting_) return;
            tickWaiting_ = true;
            QCoreApplication::postEvent(this, new TickEvent(generation_));
        });
    }

    void start(std::int32_t interval) override { timer_.start(std::max(interval, 0)); }
    void stop() override {
        timer_.stop();
        ++generation_;  // a tick posted before the stop is not delivered
        tickWaiting_ = false;
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() != tickEvent()) return;
        if (static_cast<TickEvent*>(event)->generation != generation_) return;
        tickWaiting_ = false;
        // The handler may destroy the timer: nothing is touched after it.
        if (owner_.enabled()) owner_.onTick();
    }

private:
    Timer& owner_;
    QTimer timer_;
    std::uint64_t generation_ = 0;
    bool tickWaiting_ = false;
};

}  // namespace

std::unique_ptr<Timer::Native> backend::newTimerNative(Timer& owner) {
    return std::make_unique<QtTimer>(owner);
}

}  // namespace platform
