#include "platform/web/CanvasDriver.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/web/Css.h"
#include "platform/web/Dom.h"

namespace platform::web {

namespace {

// The figures of ct_canvas_figure; its points are in half pixels.
constexpr int ellipseFigure = 0;
constexpr int roundRectFigure = 1;
constexpr int polygonFigure = 2;
constexpr int lineFigure = 3;

// The dash pattern's index in dom.js (0 solid).
int dashOf(std::uint8_t style) {
    switch (style) {
        case penStyle::dash:
            return 1;
        case penStyle::dot:
            return 2;
        case penStyle::dashDot:
            return 3;
        case penStyle::dashDotDot:
            return 4;
        default:
            return 0;
    }
}

bool noPen(const CanvasPen& pen) { return pen.style == penStyle::none; }
bool thinPen(const CanvasPen& pen) { return pen.width <= 1; }

CanvasBox normalised(const CanvasBox& box) {
    return CanvasBox{std::min(box.left, box.right), std::min(box.top, box.bottom),
                     std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::uint32_t color) {
    if (right <= left || bottom <= top) return;
    ct_canvas_fill(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top), pageRgb(color));
}

void figure(int kind, const std::vector<std::int32_t>& halfPoints, int radiusX, int radiusY,
            int fillColor, const CanvasPen* pen) {
    ct_canvas_figure(kind, halfPoints.data(), static_cast<int>(halfPoints.size() / 2), radiusX,
                     radiusY, fillColor, pen != nullptr ? pageRgb(pen->color) : 0,
                     pen != nullptr ? pen->width : 0, pen != nullptr ? dashOf(pen->style) : 0);
}

// Where a wide pen's centre line runs, in half pixels: on the edge for an even
// width, half a pixel inside the grid for an odd one.
std::int32_t offsetOf(std::int32_t width) { return (width % 2 != 0) ? 1 : 0; }

}  // namespace

// A one-pixel line from `from` up to but not including `to`, a row or a column of
// neighbouring pixels at a time.
void WebCanvasDriver::thinLine(const CanvasPen& pen, Point from, Point to) {
    forEachThinLineRun(from, to, pen.style, dashes_,
                       [&](std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom) { fill(left, top, right, bottom, pen.color); });
}

void WebCanvasDriver::thinOutline(const CanvasPen& pen, const Point* corners, std::size_t count) {
    dashes_.restart();
    for (std::size_t i = 0; i < count; ++i) thinLine(pen, corners[i], corners[(i + 1) % count]);
}

void WebCanvasDriver::fillRect(const CanvasBox& box, std::uint32_t color) {
    const CanvasBox b = normalised(box);
    fill(b.left, b.top, b.right, b.bottom, color);
}

void WebCanvasDriver::moveTo(Point) { dashes_.restart(); }

void WebCanvasDriver::line(Point from, Point to, const CanvasPen& pen) {
    if (thinPen(pen)) {
        thinLine(pen, from, to);
        return;
    }
    const std::int32_t o = offsetOf(pen.width);
    figure(lineFigure, {2 * from.x + o, 2 * from.y + o, 2 * to.x + o, 2 * to.y + o}, 0, 0, -1,
           &pen);
}

void WebCanvasDriver::boxFigure(int kind, const CanvasBox& box, Size corner,
                                const CanvasTools& tools) {
    const CanvasPen& pen = tools.pen;
    const int brush = static_cast<int>(pageRgb(tools.brush));
    const std::int32_t radiusX = std::abs(corner.width) / 2;
    const std::int32_t radiusY = std::abs(corner.height) / 2;
    if (noPen(pen) || thinPen(pen)) {
        // Without a pen the figure is one pixel smaller on the right and at the bottom,
        // where the pen's last column and row would have been; a thin pen runs
        // through left .. right - 1 and top .. bottom - 1.
        if (box.right - box.left <= 1 || box.bottom - box.top <= 1) return;
        if (kind == polygonFigure) {
            if (box.right - box.left > 2 && box.bottom - box.top > 2)
                fill(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, tools.brush);
            if (noPen(pen)) {
                fill(box.left, box.top, box.right - 1, box.bottom - 1, tools.brush);
                return;
            }
            const Point corners[] = {{box.left, box.top},
                                     {box.right - 1, box.top},
                                     {box.right - 1, box.bottom - 1},
                                     {box.left, box.bottom - 1}};
            thinOutline(pen, corners, 4);
            return;
        }
        if (noPen(pen)) {
            figure(kind, {2 * box.left, 2 * box.top, 2 * (box.right - 1), 2 * (box.bottom - 1)},
                   radiusX, radiusY, brush, nullptr);
            return;
        }
        // The thin outline through the centres of its pixels.
        figure(kind,
               {2 * box.left + 1, 2 * box.top + 1, 2 * (box.right - 1) + 1, 2 * (box.bottom - 1) + 1},
               radiusX, radiusY, brush, &pen);
        return;
    }
    // A wide pen's centre line: through the box's edge lines for the centred styles,
    // inside the box by half the width for the inside-frame style.
    const bool inside = pen.style == penStyle::insideFrame;
    const std::int32_t nearHalf = inside ? pen.width : offsetOf(pen.width);
    const std::int32_t farHalf = inside ? pen.width : 2 - offsetOf(pen.width);
    const std::int32_t left = 2 * box.left + nearHalf;
    const std::int32_t top = 2 * box.top + nearHalf;
    const std::int32_t right = 2 * box.right - farHalf;
    const std::int32_t bottom = 2 * box.bottom - farHalf;
    if (kind == polygonFigure)
        figure(polygonFigure, {left, top, right, top, right, bottom, left, bottom}, 0, 0, brush,
               &pen);
    else
        figure(kind, {left, top, right, bottom}, radiusX, radiusY, brush, &pen);
}

void WebCanvasDriver::rectangle(const CanvasBox& box, const CanvasTools& tools) {
    boxFigure(polygonFigure, normalised(box), Size{}, tools);
}

void WebCanvasDriver::ellipse(const CanvasBox& box, const CanvasTools& tools) {
    boxFigure(ellipseFigure, normalised(box), Size{}, tools);
}

void WebCanvasDriver::roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) {
    boxFigure(roundRectFigure, normalised(box), corner, tools);
}

void WebCanvasDriver::polygon(const Point* points, std::size_t count, const CanvasTools& tools) {
    // Vertices stand for pixels: their centres are what the fill goes through.
    std::vector<std::int32_t> centres;
    centres.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        centres.push_back(2 * points[i].x + 1);
        centres.push_back(2 * points[i].y + 1);
    }
    const int brush = static_cast<int>(pageRgb(tools.brush));
    if (noPen(tools.pen) || thinPen(tools.pen)) {
        figure(polygonFigure, centres, 0, 0, brush, nullptr);
        if (!noPen(tools.pen)) thinOutline(tools.pen, points, count);
        return;
    }
    const std::int32_t o = offsetOf(tools.pen.width);
    std::vector<std::int32_t> outline;
    outline.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        outline.push_back(2 * points[i].x + o);
        outline.push_back(2 * points[i].y + o);
    }
    figure(polygonFigure, centres, 0, 0, brush, nullptr);
    figure(polygonFigure, outline, 0, 0, -1, &tools.pen);
}

}  // namespace platform::web
