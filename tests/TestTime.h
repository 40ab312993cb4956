// How long a test waits for what the system does at its own pace: another thread,
// the X server, Wine, a child process. Each wait names what it needs on a loaded
// 2-core machine; instrumented runs stretch every wait by one factor, so a wait
// that holds at full speed also holds under the sanitizers and Memcheck, and a
// failing wait still fails with its own message before CTest's timeout.
//
// The factor is the build's (CYCLE_TIMER_TEST_TIME_SCALE, set for the sanitizer
// build) times the environment's (CYCLE_TIMER_TEST_TIME_SCALE, set by the scripts
// that run a program under Memcheck); each is 1 when unset or not a number >= 1.
#pragma once

#include <chrono>
#include <cstdlib>

#ifndef CYCLE_TIMER_TEST_TIME_SCALE
#define CYCLE_TIMER_TEST_TIME_SCALE 1
#endif

namespace testtime {

inline int scale() {
    static const int factor = [] {
        int fromEnvironment = 1;
        if (const char* text = std::getenv("CYCLE_TIMER_TEST_TIME_SCALE")) {
            const long value = std::strtol(text, nullptr, 10);
            if (value >= 1 && value <= 100) fromEnvironment = static_cast<int>(value);
        }
        return CYCLE_TIMER_TEST_TIME_SCALE * fromEnvironment;
    }();
    return factor;
}

// A wait of `idle` on a loaded machine, stretched by the factor.
inline std::chrono::milliseconds scaled(std::chrono::milliseconds idle) {
    return idle * scale();
}
inline int scaledMs(int idleMs) { return idleMs * scale(); }

// What a wait on the system allows by default: another thread reading a folder,
// a window manager or Wine mapping a window, a child process starting.
inline constexpr int defaultWaitMs = 20000;

}  // namespace testtime
