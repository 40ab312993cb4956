// The timer element. The pending-ticks counter is the re-entrance guard: a tick
// that arrives while pending is already 1 or more only counts (Accumulate) or is
// dropped, and the running tick's loop replays what was counted.
#include "elements/window/zoTimer.h"

TZOTimer::TZOTimer() : timer(std::make_unique<platform::Timer>()) {
    timer->onTick = platform::bind<&TZOTimer::tick>(this);
}

TZOTimer::~TZOTimer() = default;

void TZOTimer::setInterval(std::int32_t milliseconds) { timer->setInterval(milliseconds); }

void TZOTimer::setEnabled(bool enabled) { timer->setEnabled(enabled); }

void TZOTimer::setAutoStop(std::int32_t ticks) { remaining = ticks; }

void TZOTimer::tick() {
    ++pending;
    if (pending > 1) {
        if (!Accumulate) --pending;
        return;
    }
    do {
        if (remaining >= 0) --remaining;
        const bool stop = remaining == 0;
        fireEmpty(eventTimer);
        if (stop) {
            pending = 0;  // ticks still queued are discarded
            stopTimer();
        }
        if (pending > 0) --pending;
    } while (pending != 0);
}

void TZOTimer::stopTimer() {
    timer->setEnabled(false);
    fireEmpty(eventStop);
}
