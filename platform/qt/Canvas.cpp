// Drawing with the conventions of the Windows graphics interface on a QPainter.
//
// Qt draws a one-pixel line including both end points and places the stroke of a
// wide pen differently from Windows, so pens of width 1 are drawn here pixel by
// pixel (Bresenham, the end point left out, the dash pattern stepped per pixel),
// and wide pens are placed so that their band of pixels is GDI's: a box's edge
// lines run through left, top, right - 1 and bottom - 1, and a pen w wide covers
// x - w/2 .. x + (w-1)/2 of a line at x, so an even width stops a pixel short of
// the box's right and bottom edges. Fills use Qt's aliased rasterisation, which
// takes the pixels whose centres lie inside.
#include "platform/Canvas.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/qt/CanvasNative.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

// Coordinates far outside any control are pulled in, so that no arithmetic on
// them overflows and no line runs for billions of pixels.
constexpr std::int64_t coordinateLimit = 1 << 24;

std::int64_t bounded(std::int64_t value) {
    return std::clamp(value, -coordinateLimit, coordinateLimit);
}

// The dash patterns of the toolkit's pen styles, in pixels, on and off in turn.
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

Qt::PenStyle qtPenStyle(std::uint8_t style) {
    switch (style) {
        case penStyle::dash:
            return Qt::DashLine;
        case penStyle::dot:
            return Qt::DotLine;
        case penStyle::dashDot:
            return Qt::DashDotLine;
        case penStyle::dashDotDot:
            return Qt::DashDotDotLine;
        case penStyle::none:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

bool noPen(const Canvas::Native& n) { return n.penStyle == penStyle::none; }
bool thinPen(const Canvas::Native& n) { return n.penWidth <= 1; }

// Where a wide pen's centre line runs: on the edge for an even width, half a pixel
// inside the pixel grid for an odd one.
double offsetOf(std::int32_t width) { return (width % 2 != 0) ? 0.5 : 0.0; }

QPen widePen(const Canvas::Native& n, Qt::PenJoinStyle join) {
    QPen pen(toQColor(n.penColor));
    pen.setWidth(n.penWidth);
    pen.setStyle(qtPenStyle(n.penStyle));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(join);
    return pen;
}

bool patternOn(Canvas::Native& n) {
    const Pattern pattern = patternOf(n.penStyle);
    if (pattern.count == 0) return true;
    int period = 0;
    for (int i = 0; i < pattern.count; ++i) period += pattern.lengths[i];
    int step = n.dashStep % period;
    ++n.dashStep;
    for (int i = 0; i < pattern.count; ++i) {
        if (step < pattern.lengths[i]) return i % 2 == 0;
        step -= pattern.lengths[i];
    }
    return true;
}

// A one-pixel line from (x0, y0) up to but not including (x1, y1).
void thinLine(Canvas::Native& n, std::int64_t x0, std::int64_t y0, std::int64_t x1,
              std::int64_t y1) {
    x0 = bounded(x0);
    y0 = bounded(y0);
    x1 = bounded(x1);
    y1 = bounded(y1);
    const QColor color = toQColor(n.penColor);
    const std::int64_t dx = std::llabs(x1 - x0);
    const std::int64_t dy = -std::llabs(y1 - y0);
    const std::int64_t sx = x0 < x1 ? 1 : -1;
    const std::int64_t sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    // The pixels are filled a row or a column at a time: neighbours on the same row
    // or column join the run of pixels waiting to be filled.
    QRect run;
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        const QRect pixel(static_cast<int>(x), static_cast<int>(y), 1, 1);
        if (!run.isEmpty()) {
            const bool sameRow = run.height() == 1 && pixel.y() == run.y() &&
                                 (pixel.x() == run.left() - 1 || pixel.x() == run.right() + 1);
            const bool sameColumn = run.width() == 1 && pixel.x() == run.x() &&
                                    (pixel.y() == run.top() - 1 || pixel.y() == run.bottom() + 1);
            if (sameRow || sameColumn) {
                run = run.united(pixel);
                return;
            }
            n.painter.fillRect(run, color);
        }
        run = pixel;
    };
    while (x0 != x1 || y0 != y1) {
        if (patternOn(n)) plot(x0, y0);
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
    if (!run.isEmpty()) n.painter.fillRect(run, color);
}

// A closed one-pixel outline through the points.
void thinOutline(Canvas::Native& n, const std::vector<std::pair<std::int64_t, std::int64_t>>& at) {
    n.dashStep = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const auto& from = at[i];
        const auto& to = at[(i + 1) % at.size()];
        thinLine(n, from.first, from.second, to.first, to.second);
    }
}

struct Box {
    std::int64_t left, top, right, bottom;
};

Box normalised(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    Box box{bounded(std::min(left, right)), bounded(std::min(top, bottom)),
            bounded(std::max(left, right)), bounded(std::max(top, bottom))};
    return box;
}

QRectF rectF(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The rectangle a wide pen's centre line follows for a box: through the box's edge
// lines (left, top, right - 1, bottom - 1) for the centred styles, inside the box
// by half the width for the inside-frame style, which fills the box exactly.
QRectF wideOutline(const Canvas::Native& n, const Box& box) {
    const bool inside = n.penStyle == penStyle::insideFrame;
    const double near = inside ? n.penWidth / 2.0 : offsetOf(n.penWidth);
    const double far = inside ? n.penWidth / 2.0 : 1.0 - offsetOf(n.penWidth);
    return rectF(static_cast<double>(box.left) + near, static_cast<double>(box.top) + near,
                 static_cast<double>(box.right) - far, static_cast<double>(box.bottom) - far);
}

enum class Figure { rectangle, ellipse, roundRect };

void boxFigure(Canvas::Native& n, Figure figure, const Box& box, double radiusX, double radiusY) {
    QPainter& p = n.painter;
    p.save();
    const auto draw = [&](const QRectF& rect) {
        switch (figure) {
            case Figure::rectangle:
                p.drawRect(rect);
                break;
            case Figure::ellipse:
                p.drawEllipse(rect);
                break;
            case Figure::roundRect:
                p.drawRoundedRect(rect, radiusX, radiusY);
                break;
        }
    };
    const auto left = static_cast<double>(box.left);
    const auto top = static_cast<double>(box.top);
    const auto right = static_cast<double>(box.right);
    const auto bottom = static_cast<double>(box.bottom);
    p.setBrush(toQColor(n.brush));
    if (noPen(n)) {
        // Without a pen the figure is one pixel smaller on the right and at the
        // bottom, where the pen's last column and row would have been.
        p.setPen(Qt::NoPen);
        if (box.right - box.left > 1 && box.bottom - box.top > 1)
            draw(rectF(left, top, right - 1, bottom - 1));
    } else if (thinPen(n) && figure == Figure::rectangle) {
        if (box.right - box.left > 2 && box.bottom - box.top > 2)
            p.fillRect(rectF(left + 1, top + 1, right - 1, bottom - 1), toQColor(n.brush));
        if (box.right > box.left && box.bottom > box.top) {
            thinOutline(n, {{box.left, box.top},
                            {box.right - 1, box.top},
                            {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}});
        }
    } else if (thinPen(n)) {
        // Qt strokes a one-pixel outline of a rectangle (x, y, w, h) from x to x + w
        // inclusive, so the box less one pixel lands on left .. right - 1.
        QPen pen(toQColor(n.penColor));
        pen.setWidth(0);
        pen.setStyle(qtPenStyle(n.penStyle));
        p.setPen(pen);
        draw(rectF(left, top, right - 1, bottom - 1));
    } else {
        p.setPen(widePen(n, Qt::MiterJoin));
        draw(wideOutline(n, box));
    }
    p.restore();
}

}  // namespace

void Canvas::setPen(std::uint32_t color, std::int32_t width, std::uint8_t style) {
    native_.penColor = color;
    native_.penWidth = std::clamp(width, 0, 1 << 16);
    native_.penStyle = style <= penStyle::insideFrame ? style : penStyle::solid;
}

void Canvas::setBrushColor(std::uint32_t color) { native_.brush = color; }

std::uint32_t Canvas::brushColor() const { return native_.brush; }

void Canvas::fillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
    if (right <= left || bottom <= top) return;
    native_.painter.fillRect(
        rectF(static_cast<double>(bounded(left)), static_cast<double>(bounded(top)),
              static_cast<double>(bounded(right)), static_cast<double>(bounded(bottom))),
        toQColor(native_.brush));
}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    native_.x = x;
    native_.y = y;
    native_.dashStep = 0;
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    Native& n = native_;
    if (!noPen(n)) {
        if (thinPen(n)) {
            thinLine(n, n.x, n.y, x, y);
        } else {
            const double o = offsetOf(n.penWidth);
            n.painter.save();
            n.painter.setPen(widePen(n, Qt::RoundJoin));
            n.painter.drawLine(
                QPointF(static_cast<double>(bounded(n.x)) + o,
                        static_cast<double>(bounded(n.y)) + o),
                QPointF(static_cast<double>(bounded(x)) + o, static_cast<double>(bounded(y)) + o));
            n.painter.restore();
        }
    }
    n.x = x;
    n.y = y;
}

void Canvas::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    boxFigure(native_, Figure::rectangle, normalised(left, top, right, bottom), 0, 0);
}

void Canvas::ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    boxFigure(native_, Figure::ellipse, normalised(left, top, right, bottom), 0, 0);
}

void Canvas::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t ellipseWidth, std::int32_t ellipseHeight) {
    const auto radius = [](std::int32_t size) {
        return static_cast<double>(bounded(std::llabs(static_cast<std::int64_t>(size)))) / 2;
    };
    const double radiusX = radius(ellipseWidth);
    const double radiusY = radius(ellipseHeight);
    boxFigure(native_, Figure::roundRect, normalised(left, top, right, bottom), radiusX, radiusY);
}

void Canvas::polygon(const Point* points, std::size_t count) {
    if (points == nullptr || count < 2) return;
    Native& n = native_;
    QPainter& p = n.painter;
    // Vertices stand for pixels: their centres are what the fill goes through.
    QPolygonF shape;
    std::vector<std::pair<std::int64_t, std::int64_t>> at;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t x = bounded(points[i].x);
        const std::int64_t y = bounded(points[i].y);
        at.emplace_back(x, y);
        shape << QPointF(static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(n.brush));
    p.drawPolygon(shape, Qt::OddEvenFill);
    if (!noPen(n)) {
        if (thinPen(n)) {
            thinOutline(n, at);
        } else {
            const double o = offsetOf(n.penWidth);
            QPolygonF outline;
            for (const auto& [x, y] : at)
                outline << QPointF(static_cast<double>(x) + o, static_cast<double>(y) + o);
            p.setPen(widePen(n, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(outline);
        }
    }
    p.restore();
}

}  // namespace platform
