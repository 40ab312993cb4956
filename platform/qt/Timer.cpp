// Timers on QTimer. Qt does not fire a timer again while its timeout handler is
// still running (a nested loop inside it sees no ticks of that timer), but the
// elements expect Windows' behaviour, where a timer keeps ticking inside a nested
// loop. So the timeout only posts a tick event, at most one at a time, and the
// tick runs from whatever loop delivers that event.
#include "platform/qt/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace platform::qt {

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

}  // namespace

QtTimer::QtTimer(Timer& owner) : owner_(owner) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        if (tickWaiting_) return;
        tickWaiting_ = true;
        QCoreApplication::postEvent(this, new TickEvent(generation_));
    });
}

void QtTimer::start(std::int32_t interval) { timer_.start(std::max(interval, 0)); }

void QtTimer::stop() {
    timer_.stop();
    ++generation_;  // a tick posted before the stop is not delivered
    tickWaiting_ = false;
}

void QtTimer::customEvent(QEvent* event) {
    if (event->type() != tickEvent()) return;
    if (static_cast<TickEvent*>(event)->generation != generation_) return;
    tickWaiting_ = false;
    // The handler may destroy the timer: nothing is touched after it.
    if (owner_.enabled()) owner_.onTick();
}

}  // namespace platform::qt
