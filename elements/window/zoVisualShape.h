// A passive element that paints one simple figure over its whole area: an arrow in
// one of four directions, a horizontal or vertical line, an ellipse, a rectangle,
// a rounded rectangle, or a triangle in one of four directions. It repaints when
// the platform asks and never changes after init.
#pragma once

#include <cstdint>

#include "elements/window/Win.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

class TZOVisualShape : public TZOWin {
public:
    explicit TZOVisualShape(platform::Control* parentControl);
    ~TZOVisualShape() override;

    // 0 arrow right, 1 arrow left, 2 arrow up, 3 arrow down, 4 ellipse,
    // 5 horizontal line, 6 vertical line, 7 rectangle, 8 rounded rectangle,
    // 9 to 12 triangle up, down, left, right; any other value paints only the
    // background.
    std::uint8_t Kind = 0;
    std::uint32_t PenColor = 0;
    std::int32_t PenWidth = 0;
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 solid
    // inside the figure's frame.
    std::uint8_t PenStyle = 0;
    std::uint32_t FillColor = 0;  // fill of the closed figures

    void init() override;

private:
    void paint(platform::PaintBox* sender, platform::Canvas& canvas);
};
