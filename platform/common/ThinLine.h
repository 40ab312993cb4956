// The pixels of a line drawn with a one-pixel pen, as the Windows graphics interface
// sets them: Bresenham from the start up to but not including the end, a styled pen's
// dash pattern stepped per pixel and carried on from line to line until the pen is
// moved. A backend whose toolkit draws thin lines otherwise fills the runs it is
// handed; neighbouring pixels on a row or a column come as one run.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/Geometry.h"

namespace platform {

// Where a thin styled pen is in its dash pattern.
class DashSteps {
public:
    // The next line starts the pattern afresh (a move of the pen, a new outline).
    void restart() { step_ = 0; }
    // Whether the next pixel of a pen of this style is set; steps the pattern.
    bool nextOn(std::uint8_t style);

private:
    std::int32_t step_ = 0;
};

// Calls fill(left, top, right, bottom), right and bottom past the run, for each run of
// set pixels of the line from `from` up to but not including `to`.
template <class Fill>
void forEachThinLineRun(Point from, Point to, std::uint8_t style, DashSteps& dashes, Fill&& fill) {
    std::int64_t x0 = from.x;
    std::int64_t y0 = from.y;
    const std::int64_t x1 = to.x;
    const std::int64_t y1 = to.y;
    const std::int64_t dx = std::llabs(x1 - x0);
    const std::int64_t dy = -std::llabs(y1 - y0);
    const std::int64_t sx = x0 < x1 ? 1 : -1;
    const std::int64_t sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    bool running = false;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        if (running) {
            const bool sameRow = bottom - top == 1 && y == top && (x == left - 1 || x == right);
            const bool sameColumn = right - left == 1 && x == left && (y == top - 1 || y == bottom);
            if (sameRow || sameColumn) {
                if (x < left) left = x;
                if (y < top) top = y;
                if (x + 1 > right) right = x + 1;
                if (y + 1 > bottom) bottom = y + 1;
                return;
            }
            fill(left, top, right, bottom);
        }
        running = true;
        left = x;
        top = y;
        right = x + 1;
        bottom = y + 1;
    };
    while (x0 != x1 || y0 != y1) {
        if (dashes.nextOn(style)) plot(x0, y0);
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    if (running) fill(left, top, right, bottom);
}

}  // namespace platform
