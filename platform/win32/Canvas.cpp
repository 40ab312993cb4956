// Drawing with GDI itself: the canvas's conventions are GDI's (a line leaves out its
// end point, a box covers left .. right - 1, the pen styles 0 .. 6 are PS_SOLID ..
// PS_INSIDEFRAME, a wide pen is centred with round ends), so each call is the GDI
// call. Pens and brushes are made for each figure from the colours resolved then.
#include "platform/win32/Canvas.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/win32/Dpi.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// A wide pen scales; a one-pixel pen stays one pixel where only that keeps its
// dashes (the system draws a wider dashed pen solid).
int penWidth(const CanvasPen& pen, int dpi) {
    const bool dashed = pen.style >= penStyle::dash && pen.style <= penStyle::dashDotDot;
    if (dashed && pen.width <= 1) return pen.width;
    return toDevice(pen.width, dpi);
}

// Selects a pen and, for a filled figure, a brush for one figure.
class Tools {
public:
    Tools(HDC dc, int dpi, const CanvasPen& pen, const std::uint32_t* brush) : dc_(dc) {
        if (pen.style == penStyle::none) {
            pen_ = nullptr;
            oldPen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
        } else {
            pen_ = CreatePen(pen.style, penWidth(pen, dpi), colorRef(pen.color));
            oldPen_ = SelectObject(dc_, pen_);
        }
        if (brush != nullptr) {
            brush_ = CreateSolidBrush(colorRef(*brush));
            oldBrush_ = SelectObject(dc_, brush_);
        } else {
            oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        }
    }
    Tools(HDC dc, int dpi, const CanvasTools& tools) : Tools(dc, dpi, tools.pen, &tools.brush) {}
    ~Tools() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        if (pen_ != nullptr) DeleteObject(pen_);
        if (brush_ != nullptr) DeleteObject(brush_);
    }
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

private:
    HDC dc_;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
};

}  // namespace

// A coordinate or length of the program on the device context: each is scaled on its
// own, so shapes keep their proportions and touching shapes still touch.
int Win32CanvasDriver::scaled(std::int32_t value) const { return toDevice(value, dpi_); }

void Win32CanvasDriver::fillRect(const CanvasBox& box, std::uint32_t color) {
    const RECT area{scaled(box.left), scaled(box.top), scaled(box.right), scaled(box.bottom)};
    if (area.right <= area.left || area.bottom <= area.top) return;
    HBRUSH brush = CreateSolidBrush(colorRef(color));
    FillRect(dc_, &area, brush);
    DeleteObject(brush);
}

void Win32CanvasDriver::line(Point from, Point to, const CanvasPen& pen) {
    const Tools tools(dc_, dpi_, pen, nullptr);
    MoveToEx(dc_, scaled(from.x), scaled(from.y), nullptr);
    LineTo(dc_, scaled(to.x), scaled(to.y));
}

void Win32CanvasDriver::rectangle(const CanvasBox& box, const CanvasTools& tools) {
    const Tools selected(dc_, dpi_, tools);
    Rectangle(dc_, scaled(box.left), scaled(box.top), scaled(box.right), scaled(box.bottom));
}

void Win32CanvasDriver::ellipse(const CanvasBox& box, const CanvasTools& tools) {
    const Tools selected(dc_, dpi_, tools);
    Ellipse(dc_, scaled(box.left), scaled(box.top), scaled(box.right), scaled(box.bottom));
}

void Win32CanvasDriver::roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) {
    const Tools selected(dc_, dpi_, tools);
    RoundRect(dc_, scaled(box.left), scaled(box.top), scaled(box.right), scaled(box.bottom),
              scaled(corner.width), scaled(corner.height));
}

void Win32CanvasDriver::polygon(const Point* points, std::size_t count, const CanvasTools& tools) {
    std::vector<POINT> corners;
    corners.reserve(std::min<std::size_t>(count, INT_MAX));
    for (std::size_t i = 0; i < count && i < INT_MAX; ++i)
        corners.push_back(POINT{scaled(points[i].x), scaled(points[i].y)});
    const Tools selected(dc_, dpi_, tools);
    SetPolyFillMode(dc_, ALTERNATE);
    Polygon(dc_, corners.data(), static_cast<int>(corners.size()));
}

}  // namespace platform::win32
