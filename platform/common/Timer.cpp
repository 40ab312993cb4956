/*
 * Keeps a timer's interval and enabled flag and hands only real changes to the native timer, so
 * setting the same value again does not restart a running interval.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/common/Backend.h"
#include "platform/common/TimerNative.h"

namespace platform {

Timer::Timer() {
    Toolkit::ensure();
    native_ = backend::newTimerNative(*this);
}

Timer::~Timer() = default;

void Timer::setInterval(std::int32_t milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    // A stopped timer just remembers the interval until setEnabled(true) starts with it.
    if (enabled_) native_->start(interval_);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled)
        native_->start(interval_);
    else
        native_->stop();
}

}  // namespace platform
