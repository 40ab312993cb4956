// The canvas's state and limits, the same on every system: the pen and the brush,
// the current position, the pen's width and style kept within what the drawing
// calls know, and coordinates far outside any control pulled in.
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/common/CanvasDriver.h"

namespace platform {

namespace {

// Pulls a coordinate to the nearest limit on either side; values within the limits pass unchanged.
std::int32_t bounded(std::int32_t value) {
    return std::clamp(value, -canvasCoordinateLimit, canvasCoordinateLimit);
}

Point bounded(Point point) { return Point{bounded(point.x), bounded(point.y)}; }

CanvasBox boundedBox(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) {
    // Each edge is limited on its own, so a box reaching far out keeps its near edges, while one
    // wholly beyond a limit collapses to no extent in that direction.
    return CanvasBox{bounded(left), bounded(top), bounded(right), bounded(bottom)};
}

}  // namespace

CanvasPen Canvas::pen() const { return CanvasPen{penColor_, penWidth_, penStyle_}; }

CanvasTools Canvas::tools() const { return CanvasTools{pen(), brush_}; }

void Canvas::setPen(std::uint32_t color, std::int32_t width, std::uint8_t style) {
    penColor_ = color;
    // A negative width becomes 0, and anything above 65536 becomes 65536.
    penWidth_ = std::clamp(width, 0, 1 << 16);
    // Style numbers past insideFrame fall back to a solid pen, so the driver gets no style outside
    // the known range.
    penStyle_ = style <= penStyle::insideFrame ? style : penStyle::solid;
}

void Canvas::setBrushColor(std::uint32_t color) { brush_ = color; }

std::uint32_t Canvas::brushColor() const { return brush_; }

void Canvas::fillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
    // An empty or inverted box fills nothing. The outlined figures below have no such test and
    // hand their box to the driver as given.
    if (right <= left || bottom <= top) return;
    driver_.fillRect(boundedBox(left, top, right, bottom), brush_);
}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    // The position is kept as the caller gave it; only the driver's copy is limited.
    position_ = Point{x, y};
    driver_.moveTo(bounded(position_));
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    const Point to{x, y};
    // A pen of style none draws nothing, but the position below still moves, so the next line
    // starts where this one would have ended.
    if (penStyle_ != penStyle::none)
        driver_.line(bounded(position_), bounded(to), pen());
    position_ = to;
}

void Canvas::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    driver_.rectangle(boundedBox(left, top, right, bottom),
                      tools());
}

void Canvas::ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    driver_.ellipse(boundedBox(left, top, right, bottom),
                    tools());
}

void Canvas::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t ellipseWidth, std::int32_t ellipseHeight) {
    // The corner ellipse's width and height go through the same limit as the edges.
    driver_.roundRect(boundedBox(left, top, right, bottom),
                      Size{bounded(ellipseWidth), bounded(ellipseHeight)},
                      tools());
}

void Canvas::polygon(const Point* points, std::size_t count) {
    // A figure needs two corners at least.
    if (points == nullptr || count < 2) return;
    // The caller's points are const, so the limited ones go into a copy, in the same order, and
    // the driver receives the whole figure in one call.
    std::vector<Point> corners;
    corners.reserve(count);
    for (std::size_t i = 0; i < count; ++i) corners.push_back(bounded(points[i]));
    driver_.polygon(corners.data(), corners.size(),
                    tools());
}

}  // namespace platform
