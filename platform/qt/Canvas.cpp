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
#include "platform/qt/Canvas.h"

#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/Convert.h"

namespace platform::qt {

namespace {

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

bool noPen(const CanvasPen& pen) { return pen.style == penStyle::none; }
bool thinPen(const CanvasPen& pen) { return pen.width <= 1; }

// Where a wide pen's centre line runs: on the edge for an even width, half a pixel
// inside the pixel grid for an odd one.
double offsetOf(std::int32_t width) { return (width % 2 != 0) ? 0.5 : 0.0; }

QPen widePen(const CanvasPen& from, Qt::PenJoinStyle join) {
    QPen pen(toQColor(from.color));
    pen.setWidth(from.width);
    pen.setStyle(qtPenStyle(from.style));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(join);
    return pen;
}

QRectF rectF(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The box with left <= right and top <= bottom.
CanvasBox normalised(const CanvasBox& box) {
    return CanvasBox{std::min(box.left, box.right), std::min(box.top, box.bottom),
                     std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// The rectangle a wide pen's centre line follows for a box: through the box's edge
// lines (left, top, right - 1, bottom - 1) for the centred styles, inside the box
// by half the width for the inside-frame style, which fills the box exactly.
QRectF wideOutline(const CanvasPen& pen, const CanvasBox& box) {
    const bool inside = pen.style == penStyle::insideFrame;
    const double near = inside ? pen.width / 2.0 : offsetOf(pen.width);
    const double far = inside ? pen.width / 2.0 : 1.0 - offsetOf(pen.width);
    return rectF(box.left + near, box.top + near, box.right - far, box.bottom - far);
}

}  // namespace

QtCanvasDriver::QtCanvasDriver(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

// A one-pixel line from `from` up to but not including `to`, a row or a column of
// neighbouring pixels at a time.
void QtCanvasDriver::thinLine(const CanvasPen& pen, Point from, Point to) {
    const QColor color = toQColor(pen.color);
    forEachThinLineRun(from, to, pen.style, dashes_,
                       [&](std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom) {
                           painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(top),
                                                   static_cast<int>(right - left),
                                                   static_cast<int>(bottom - top)),
                                             color);
                       });
}

// A closed one-pixel outline through the corners.
void QtCanvasDriver::thinOutline(const CanvasPen& pen, const Point* corners, std::size_t count) {
    dashes_.restart();
    for (std::size_t i = 0; i < count; ++i) thinLine(pen, corners[i], corners[(i + 1) % count]);
}

void QtCanvasDriver::boxFigure(Figure figure, const CanvasBox& box, double radiusX,
                               double radiusY, const CanvasTools& tools) {
    QPainter& p = painter_;
    const CanvasPen& pen = tools.pen;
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
    p.setBrush(toQColor(tools.brush));
    if (noPen(pen)) {
        // Without a pen the figure is one pixel smaller on the right and at the
        // bottom, where the pen's last column and row would have been.
        p.setPen(Qt::NoPen);
        if (box.right - box.left > 1 && box.bottom - box.top > 1)
            draw(rectF(left, top, right - 1, bottom - 1));
    } else if (thinPen(pen) && figure == Figure::rectangle) {
        if (box.right - box.left > 2 && box.bottom - box.top > 2)
            p.fillRect(rectF(left + 1, top + 1, right - 1, bottom - 1), toQColor(tools.brush));
        if (box.right > box.left && box.bottom > box.top) {
            const Point corners[] = {{box.left, box.top},
                                     {box.right - 1, box.top},
                                     {box.right - 1, box.bottom - 1},
                                     {box.left, box.bottom - 1}};
            thinOutline(pen, corners, 4);
        }
    } else if (thinPen(pen)) {
        // Qt strokes a one-pixel outline of a rectangle (x, y, w, h) from x to x + w
        // inclusive, so the box less one pixel lands on left .. right - 1.
        QPen thin(toQColor(pen.color));
        thin.setWidth(0);
        thin.setStyle(qtPenStyle(pen.style));
        p.setPen(thin);
        draw(rectF(left, top, right - 1, bottom - 1));
    } else {
        p.setPen(widePen(pen, Qt::MiterJoin));
        draw(wideOutline(pen, box));
    }
    p.restore();
}

void QtCanvasDriver::fillRect(const CanvasBox& box, std::uint32_t color) {
    painter_.fillRect(rectF(box.left, box.top, box.right, box.bottom), toQColor(color));
}

void QtCanvasDriver::moveTo(Point) { dashes_.restart(); }

void QtCanvasDriver::line(Point from, Point to, const CanvasPen& pen) {
    if (thinPen(pen)) {
        thinLine(pen, from, to);
        return;
    }
    const double o = offsetOf(pen.width);
    painter_.save();
    painter_.setPen(widePen(pen, Qt::RoundJoin));
    painter_.drawLine(QPointF(from.x + o, from.y + o), QPointF(to.x + o, to.y + o));
    painter_.restore();
}

void QtCanvasDriver::rectangle(const CanvasBox& box, const CanvasTools& tools) {
    boxFigure(Figure::rectangle, normalised(box), 0, 0, tools);
}

void QtCanvasDriver::ellipse(const CanvasBox& box, const CanvasTools& tools) {
    boxFigure(Figure::ellipse, normalised(box), 0, 0, tools);
}

void QtCanvasDriver::roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) {
    boxFigure(Figure::roundRect, normalised(box), std::abs(corner.width) / 2.0,
              std::abs(corner.height) / 2.0, tools);
}

void QtCanvasDriver::polygon(const Point* points, std::size_t count, const CanvasTools& tools) {
    QPainter& p = painter_;
    // Vertices stand for pixels: their centres are what the fill goes through.
    QPolygonF shape;
    for (std::size_t i = 0; i < count; ++i) shape << QPointF(points[i].x + 0.5, points[i].y + 0.5);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(tools.brush));
    p.drawPolygon(shape, Qt::OddEvenFill);
    if (!noPen(tools.pen)) {
        if (thinPen(tools.pen)) {
            thinOutline(tools.pen, points, count);
        } else {
            const double o = offsetOf(tools.pen.width);
            QPolygonF outline;
            for (std::size_t i = 0; i < count; ++i)
                outline << QPointF(points[i].x + o, points[i].y + o);
            p.setPen(widePen(tools.pen, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(outline);
        }
    }
    p.restore();
}

}  // namespace platform::qt
