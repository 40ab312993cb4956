// Drawing with GDI itself: the canvas's conventions are GDI's (a line leaves out its
// end point, a box covers left .. right - 1, the pen styles 0 .. 6 are PS_SOLID ..
// PS_INSIDEFRAME, a wide pen is centred with round ends), so each call is the GDI
// call. Pens and brushes are made for each figure from the colours resolved then.
#include "platform/Canvas.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/win32/CanvasNative.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Text.h"

namespace platform {

namespace {

// Coordinates far outside any control are pulled in, so that no arithmetic on them
// overflows the system's own range.
constexpr std::int32_t coordinateLimit = 1 << 24;

int bounded(std::int32_t value) { return std::clamp(value, -coordinateLimit, coordinateLimit); }

// A coordinate or length of the program on the device context: each is scaled on its
// own, so shapes keep their proportions and touching shapes still touch.
int scaled(const Canvas::Native& native, std::int32_t value) {
    return win32::toDevice(bounded(value), native.dpi);
}

// A wide pen scales; a one-pixel pen stays one pixel where only that keeps its
// dashes (the system draws a wider dashed pen solid).
int penWidth(const Canvas::Native& native) {
    const bool dashed =
        native.penStyle >= penStyle::dash && native.penStyle <= penStyle::dashDotDot;
    if (dashed && native.penWidth <= 1) return native.penWidth;
    return win32::toDevice(native.penWidth, native.dpi);
}

// Selects a pen and a brush of the canvas's state for one figure.
class Tools {
public:
    Tools(const Canvas::Native& native, bool fill) : dc_(native.dc) {
        if (native.penStyle == penStyle::none) {
            pen_ = nullptr;
            oldPen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
        } else {
            pen_ = CreatePen(native.penStyle, penWidth(native), win32::colorRef(native.penColor));
            oldPen_ = SelectObject(dc_, pen_);
        }
        if (fill) {
            brush_ = CreateSolidBrush(win32::colorRef(native.brush));
            oldBrush_ = SelectObject(dc_, brush_);
        } else {
            oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        }
    }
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

void Canvas::setPen(std::uint32_t color, std::int32_t width, std::uint8_t style) {
    native_.penColor = color;
    native_.penWidth = std::clamp(width, 0, 1 << 16);
    native_.penStyle = style <= penStyle::insideFrame ? style : penStyle::solid;
}

void Canvas::setBrushColor(std::uint32_t color) { native_.brush = color; }

std::uint32_t Canvas::brushColor() const { return native_.brush; }

void Canvas::fillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
    const RECT box{scaled(native_, left), scaled(native_, top), scaled(native_, right),
                   scaled(native_, bottom)};
    if (box.right <= box.left || box.bottom <= box.top) return;
    HBRUSH brush = CreateSolidBrush(win32::colorRef(native_.brush));
    FillRect(native_.dc, &box, brush);
    DeleteObject(brush);
}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    MoveToEx(native_.dc, scaled(native_, x), scaled(native_, y), nullptr);
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    const Tools tools(native_, false);
    LineTo(native_.dc, scaled(native_, x), scaled(native_, y));
}

void Canvas::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    const Tools tools(native_, true);
    Rectangle(native_.dc, scaled(native_, left), scaled(native_, top), scaled(native_, right),
              scaled(native_, bottom));
}

void Canvas::ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const Tools tools(native_, true);
    Ellipse(native_.dc, scaled(native_, left), scaled(native_, top), scaled(native_, right),
            scaled(native_, bottom));
}

void Canvas::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t ellipseWidth, std::int32_t ellipseHeight) {
    const Tools tools(native_, true);
    RoundRect(native_.dc, scaled(native_, left), scaled(native_, top), scaled(native_, right),
              scaled(native_, bottom), scaled(native_, ellipseWidth),
              scaled(native_, ellipseHeight));
}

void Canvas::polygon(const Point* points, std::size_t count) {
    if (points == nullptr || count == 0) return;
    std::vector<POINT> corners;
    corners.reserve(std::min<std::size_t>(count, INT_MAX));
    for (std::size_t i = 0; i < count && i < INT_MAX; ++i)
        corners.push_back(POINT{scaled(native_, points[i].x), scaled(native_, points[i].y)});
    const Tools tools(native_, true);
    SetPolyFillMode(native_.dc, ALTERNATE);
    Polygon(native_.dc, corners.data(), static_cast<int>(corners.size()));
}

}  // namespace platform
