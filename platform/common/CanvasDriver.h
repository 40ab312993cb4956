// What a backend implements to draw on one paint's surface. The common canvas
// (platform/common/Canvas.cpp) keeps the pen, the brush and the current position,
// clamps pen widths, styles and coordinates, and hands each figure over with the
// tools to draw it; the driver only draws with the system's own calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Geometry.h"

namespace platform {

// Coordinates far outside any control are pulled in to this, so that no arithmetic
// on them overflows and no line runs for billions of pixels.
inline constexpr std::int32_t canvasCoordinateLimit = 1 << 24;

struct CanvasPen {
    std::uint32_t color = 0;
    std::int32_t width = 1;                // 0 .. 65536
    std::uint8_t style = penStyle::solid;  // 0 .. 6
};

// What a figure is drawn with: the outline's pen and the fill's brush colour.
struct CanvasTools {
    CanvasPen pen;
    std::uint32_t brush = 0;
};

// A box as the canvas's calls give it (left, top, right, bottom), each coordinate
// within canvasCoordinateLimit.
struct CanvasBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class CanvasDriver {
public:
    virtual ~CanvasDriver() = default;

    // The box is not empty.
    virtual void fillRect(const CanvasBox& box, std::uint32_t color) = 0;
    // A new line starts at the point: a styled pen starts its pattern afresh.
    virtual void moveTo(Point at) = 0;
    // From `from` up to but not including `to`, with the pen (not style 5).
    virtual void line(Point from, Point to, const CanvasPen& pen) = 0;
    virtual void rectangle(const CanvasBox& box, const CanvasTools& tools) = 0;
    virtual void ellipse(const CanvasBox& box, const CanvasTools& tools) = 0;
    // The corners' ellipse, each size within canvasCoordinateLimit either way.
    virtual void roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) = 0;
    // At least two points.
    virtual void polygon(const Point* points, std::size_t count, const CanvasTools& tools) = 0;
};

}  // namespace platform
