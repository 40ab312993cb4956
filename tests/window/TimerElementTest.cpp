// The timer element on the real message loop: stopping itself after AutoStop
// ticks, ticking without a limit, and dropping or replaying the ticks that arrive
// while an eventTimer handler runs a nested event loop.
#include <gtest/gtest.h>

#include "elements/window/zoTimer.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;

namespace {

enum : std::uint16_t { timerEvent, stopEvent };

// Another timer of the same interval: once it ticked a few times, so many
// intervals have passed.
void letIntervalsPass(int intervals, std::int32_t interval) {
    platform::Timer witness;
    struct Count {
        int ticks = 0;
        void tick() { ++ticks; }
    } count;
    witness.onTick = platform::bind<&Count::tick>(&count);
    witness.setInterval(interval);
    witness.setEnabled(true);
    WAIT_UNTIL(count.ticks >= intervals);
}

class TimerElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        installDispatchers();
        link<&IndexedRecorder::work>(timer.eventTimer, &rec, timerEvent);
        link<&IndexedRecorder::work>(timer.eventStop, &rec, stopEvent);
    }
    TZOTimer timer;
    IndexedRecorder rec;
};

TEST_F(TimerElementTest, AutoStopOneGivesOneTickThenStop) {
    timer.setInterval(5);
    timer.setEnabled(true);
    timer.setAutoStop(1);
    WAIT_UNTIL(rec.count(stopEvent) == 1);
    letIntervalsPass(4, 5);
    EXPECT_EQ(rec.order(), (std::vector<std::uint16_t>{timerEvent, stopEvent}));
    EXPECT_FALSE(timer.platformTimer().enabled());
}

TEST_F(TimerElementTest, AutoStopThreeStopsRightAfterTheThirdTick) {
    timer.setInterval(5);
    timer.setEnabled(true);
    timer.setAutoStop(3);
    WAIT_UNTIL(rec.count(stopEvent) == 1);
    letIntervalsPass(4, 5);
    EXPECT_EQ(rec.order(),
              (std::vector<std::uint16_t>{timerEvent, timerEvent, timerEvent, stopEvent}));
}

TEST_F(TimerElementTest, AutoStopZeroOrNegativeNeverStops) {
    for (const std::int32_t autoStop : {0, -1}) {
        rec.calls.clear();
        timer.setInterval(5);
        timer.setAutoStop(autoStop);
        timer.setEnabled(true);
        WAIT_UNTIL(rec.count(timerEvent) >= 5);
        timer.setEnabled(false);
        const int ticks = rec.count(timerEvent);
        letIntervalsPass(3, 5);
        EXPECT_EQ(rec.count(timerEvent), ticks) << "until it is disabled";
        EXPECT_EQ(rec.count(stopEvent), 0);
    }
}

// The first eventTimer handler runs a nested message loop until the platform timer
// has ticked `during` more times; those ticks arrive inside the handler.
class NestedHandler : public TObject {
public:
    TZOTimer* timer = nullptr;
    int during = 4;
    int calls = 0;
    int rawTicks = 0;
    int callsWhenLoopEnded = -1;
    int callsAfterTheHandlersTick = -1;  // when the tick that ran the handler returned
    int pendingAfterTheHandlersTick = -1;
    bool inLoop = false;
    bool quit = false;

    void workTimer(TData&, std::uint16_t) {
        if (++calls != 1) return;
        inLoop = true;
        quit = false;
        gui::pumpUntil([this] { return quit; }, 10000);  // a failing test still ends
        inLoop = false;
        callsWhenLoopEnded = calls;
    }
    // Stands between the platform timer and the element, counting the raw ticks.
    // Once the nested loop is told to end, no further tick reaches the element
    // from inside it: the loop may still run what is waiting before it returns.
    void rawTick() {
        if (inLoop && quit) return;
        ++rawTicks;
        const int before = calls;
        timer->tick();
        if (inLoop && rawTicks >= 1 + during) quit = true;
        if (before == 0 && calls > 0) {
            callsAfterTheHandlersTick = calls;
            pendingAfterTheHandlersTick = timer->pendingTicks();
        }
    }
};

TEST_F(TimerElementTest, TicksDuringAHandlersNestedLoopAreDroppedOrReplayed) {
    for (const bool accumulate : {false, true}) {
        TZOTimer element;
        NestedHandler handler;
        handler.timer = &element;
        element.platformTimer().onTick = platform::bind<&NestedHandler::rawTick>(&handler);
        link<&NestedHandler::workTimer>(element.eventTimer, &handler);
        element.Accumulate = accumulate;
        element.setInterval(5);
        element.setEnabled(true);
        WAIT_UNTIL(handler.callsWhenLoopEnded >= 0);
        EXPECT_EQ(handler.callsWhenLoopEnded, 1) << "no tick ran inside the handler";
        EXPECT_EQ(handler.pendingAfterTheHandlersTick, 0);
        if (accumulate) {
            EXPECT_EQ(handler.callsAfterTheHandlersTick, 1 + handler.during)
                << "each tick that came meanwhile is replayed right after the handler";
        } else {
            EXPECT_EQ(handler.callsAfterTheHandlersTick, 1)
                << "the ticks that came meanwhile are dropped";
            WAIT_UNTIL(handler.calls >= 2);  // and the timer goes on normally
        }
        element.setEnabled(false);
    }
}

}  // namespace
