// The GUI-thread timer: ticks come from the message loop, also from a nested loop
// that a tick's own handler runs, and stop with the timer.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Timer.h"
#include "tests/support/GuiDriver.h"

namespace {

struct TickLog {
    platform::Timer* timer = nullptr;
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    int nestedWanted = 0;  // the first tick runs a nested loop until this many more ticks came

    void tick() {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks == 1 && nestedWanted > 0)
            gui::pumpUntil([this] { return ticks >= 1 + nestedWanted; }, 10000);
        --depth;
    }
};

TEST(Timer, TicksUntilDisabled) {
    platform::Timer timer;
    TickLog log;
    timer.onTick = platform::bind<&TickLog::tick>(&log);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(timer.enabled());
    timer.setInterval(5);
    timer.setEnabled(true);
    WAIT_UNTIL(log.ticks >= 3);
    timer.setEnabled(false);
    const int stopped = log.ticks;
    // Another timer of the same interval ticking a few times shows that time passed.
    platform::Timer witness;
    TickLog witnessLog;
    witness.onTick = platform::bind<&TickLog::tick>(&witnessLog);
    witness.setInterval(5);
    witness.setEnabled(true);
    WAIT_UNTIL(witnessLog.ticks >= 3);
    EXPECT_EQ(log.ticks, stopped);
}

TEST(Timer, TicksArriveInsideANestedLoopOfTheTicksHandler) {
    platform::Timer timer;
    TickLog log;
    log.nestedWanted = 3;
    timer.onTick = platform::bind<&TickLog::tick>(&log);
    timer.setInterval(5);
    timer.setEnabled(true);
    WAIT_UNTIL(log.ticks >= 4);
    timer.setEnabled(false);
    EXPECT_EQ(log.deepest, 2) << "the handler was re-entered from its own nested loop";
}

}  // namespace
