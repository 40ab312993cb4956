// Timers on SetTimer. Windows keeps at most one WM_TIMER of a timer waiting and
// makes it from whatever loop asks for messages, also the nested loop of a tick's
// own handler, which is the contract. A stopped timer's waiting tick goes with
// KillTimer.
#include "platform/win32/Timer.h"

#include <algorithm>
#include <map>

namespace platform::win32 {

namespace {

std::map<UINT_PTR, Timer*>& running() {
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

}  // namespace

Win32Timer::~Win32Timer() { stop(); }

void Win32Timer::start(std::int32_t interval) {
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

void Win32Timer::stop() {
    if (id_ == 0) return;
    KillTimer(nullptr, id_);
    running().erase(id_);
    id_ = 0;
}

void CALLBACK Win32Timer::tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = running().find(id);
    if (found == running().end()) return;
    Timer* timer = found->second;
    // The handler may destroy the timer: nothing is touched after it.
    if (timer->enabled()) timer->onTick();
}

}  // namespace platform::win32
