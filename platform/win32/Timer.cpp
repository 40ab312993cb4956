// Timers on SetTimer. Windows keeps at most one WM_TIMER of a timer waiting and
// makes it from whatever loop asks for messages, also the nested loop of a tick's
// own handler, which is the contract. A stopped timer's waiting tick goes with
// KillTimer.
#include "platform/Timer.h"

#include <windows.h>

#include <algorithm>
#include <map>

#include "platform/common/Backend.h"
#include "platform/common/TimerNative.h"

namespace platform {

namespace {

std::map<UINT_PTR, Timer*>& running() {
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

class SystemTimer final : public Timer::Native {
public:
    explicit SystemTimer(Timer& owner) : owner_(owner) {}
    ~SystemTimer() override { stop(); }
    SystemTimer(const SystemTimer&) = delete;
    SystemTimer& operator=(const SystemTimer&) = delete;

    void start(std::int32_t interval) override {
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

    void stop() override {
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

}  // namespace

std::unique_ptr<Timer::Native> backend::newTimerNative(Timer& owner) {
    return std::make_unique<SystemTimer>(owner);
}

}  // namespace platform
