/*
 * Tells a line drawer, step by step, whether the pen is on. The style selects a table of run
 * lengths, and a counter kept in the object carries the pattern on from call to call.
 */
#include "platform/common/ThinLine.h"

#include "platform/Canvas.h"

namespace platform {

namespace {

// The dash patterns of the pen styles, in pixels, on and off in turn.
struct Pattern {
    const int* lengths;
    int count;
};

constexpr int dashLengths[] = {4, 2};
constexpr int dotLengths[] = {1, 2};
constexpr int dashDotLengths[] = {4, 2, 1, 2};
constexpr int dashDotDotLengths[] = {4, 2, 1, 2, 1, 2};

Pattern patternOf(std::uint8_t style) {
    switch (style) {
        case penStyle::dash:
            return {dashLengths, 2};
        case penStyle::dot:
            return {dotLengths, 2};
        case penStyle::dashDot:
            return {dashDotLengths, 4};
        case penStyle::dashDotDot:
            return {dashDotDotLengths, 6};
        default:
            return {nullptr, 0};
    }
}

}  // namespace

bool DashSteps::nextOn(std::uint8_t style) {
    const Pattern pattern = patternOf(style);
    // A style without a pattern is solid, and the counter stays where it is.
    if (pattern.count == 0) return true;
    int period = 0;
    for (int i = 0; i < pattern.count; ++i) period += pattern.lengths[i];
    int step = step_ % period;
    ++step_;
    // Even runs are on, odd ones off. For dashDot the period is 9: step 6 passes 4 and 2, leaving
    // 0 in run 2, so it is on.
    for (int i = 0; i < pattern.count; ++i) {
        if (step < pattern.lengths[i]) return i % 2 == 0;
        step -= pattern.lengths[i];
    }
    return true;
}

}  // namespace platform
