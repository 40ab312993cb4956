// A timer on the GUI thread. Its tick runs from the message loop, also from a
// nested loop that an earlier tick's handler runs (a modal dialog), so a tick can
// arrive while the previous one is still being handled; at most one tick is ever
// waiting, due ticks are not queued. A disabled timer delivers nothing more.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Callback.h"

namespace platform {

class Timer {
public:
    Timer();  // interval 1000 ms, disabled
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::int32_t interval() const { return interval_; }
    // A new interval restarts a running timer (the next tick comes a full interval
    // later); the same interval changes nothing. 0 or less ticks as often as the
    // loop allows.
    void setInterval(std::int32_t milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    Callback<void()> onTick;

    class Native;

private:
    std::unique_ptr<Native> native_;
    std::int32_t interval_ = 1000;
    bool enabled_ = false;
};

}  // namespace platform
