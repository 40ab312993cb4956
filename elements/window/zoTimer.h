// A timer element: fires eventTimer at a fixed interval on the GUI thread, can stop
// itself after a number of ticks and then fires eventStop. A tick that comes while
// an earlier tick is still being handled (its handler runs a nested message loop,
// a modal dialog) is dropped, or with Accumulate counted and replayed as soon as
// the running tick is done.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Timer.h"
#include "runtime/Share.h"

class TZOTimer : public TObject {
public:
    // Interval 1000 ms, stopped.
    TZOTimer();
    // Frees the platform timer, which stops it.
    ~TZOTimer() override;

    // A new interval restarts a running timer; the same interval changes nothing.
    void setInterval(std::int32_t milliseconds);
    void setEnabled(bool enabled);
    // The AutoStop setting: a positive n stops the timer after exactly n ticks; 0 or
    // a negative n never stops it.
    void setAutoStop(std::int32_t ticks);

    bool Accumulate = false;
    TPointRec eventTimer;
    TPointRec eventStop;

    // The platform timer's callback.
    void tick();

    std::int32_t pendingTicks() const { return pending; }
    platform::Timer& platformTimer() { return *timer; }

private:
    void stopTimer();

    std::int32_t pending = 0;
    std::unique_ptr<platform::Timer> timer;
    std::int32_t remaining = 0;
};
