// Timers on SetTimer. Windows keeps at most one WM_TIMER of a timer waiting and
// makes it from whatever loop asks for messages, also the nested loop of a tick's
// own handler, which is the contract. A stopped timer's waiting tick goes with
// KillTimer.
#include "platform/Timer.h"

#include <windows.h>

#include <algorithm>
#include <map>

#include "platform/Application.h"

namespace platform {

namespace {

std::map<UINT_PTR, Timer*>& running() {
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

}  // namespace

class Timer::Native {
public:
    explicit Native(Timer& owner) : owner_(owner) {}
    ~Native() { stop(); }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    void start(std::int32_t interval) {
        const UINT elapse =
            static_cast<UINT>(std::max(interval, static_cast<std::int32_t>(USER_TIMER_MINIMUM)));
        const UINT_PTR made = SetTimer(nullptr, id_, elapse, &tick);
        if (made == 0) return;
        if (id_ != made) {
            running().erase(id_);
            id_ = made;
        }
        running()[id_] = &owner_;
    }

    void stop() {
        if (id_ == 0) return;
        KillTimer(nullptr, id_);
        running().erase(id_);
        id_ = 0;
    }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) {
        const auto found = running().find(id);
        if (found == running().end()) return;
        Timer* timer = found->second;
        // The handler may destroy the timer: nothing is touched after it.
        if (timer->enabled()) timer->onTick();
    }

    Timer& owner_;
    UINT_PTR id_ = 0;
};

Timer::Timer() {
    Toolkit::ensure();
    native_ = std::make_unique<Native>(*this);
}

Timer::~Timer() = default;

void Timer::setInterval(std::int32_t milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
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
