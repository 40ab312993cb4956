// The backend's side of a Timer: the system's timer, which the common code starts
// and stops; it runs the owner's onTick from the message loop.
#pragma once

#include <cstdint>

#include "platform/Timer.h"

namespace platform {

class Timer::Native {
public:
    virtual ~Native() = default;
    // Restarts the system's timer: the next tick comes a full interval later.
    virtual void start(std::int32_t interval) = 0;
    // No tick is delivered after this, not even one already waiting.
    virtual void stop() = 0;
};

}  // namespace platform
