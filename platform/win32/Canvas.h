// The Win32 driver of a canvas: draws with GDI on the device context of one paint.
#pragma once

#include <windows.h>

#include "platform/common/CanvasDriver.h"

namespace platform::win32 {

class Win32CanvasDriver : public CanvasDriver {
public:
    // The program draws in logical pixels; the device context is at `dpi`.
    Win32CanvasDriver(HDC dc, int dpi) : dc_(dc), dpi_(dpi) {}

    void fillRect(const CanvasBox& box, std::uint32_t color) override;
    // Each line is drawn with a pen of its own, whose pattern starts afresh anyway.
    void moveTo(Point) override {}
    void line(Point from, Point to, const CanvasPen& pen) override;
    void rectangle(const CanvasBox& box, const CanvasTools& tools) override;
    void ellipse(const CanvasBox& box, const CanvasTools& tools) override;
    void roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) override;
    void polygon(const Point* points, std::size_t count, const CanvasTools& tools) override;

private:
    int scaled(std::int32_t value) const;

    HDC dc_;
    int dpi_;
};

}  // namespace platform::win32
