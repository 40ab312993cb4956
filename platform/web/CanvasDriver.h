// Drawing on a paint box's <canvas> with the conventions of the Windows graphics
// interface. The canvas's own lines and fills are smoothed, so everything that GDI
// places pixel by pixel is drawn here pixel by pixel as whole-pixel rectangles: fills,
// one-pixel lines (Bresenham, the end point left out, the dash pattern stepped per
// pixel) and rectangles. Ellipses, rounded rectangles, polygons and wide pens go to
// the canvas's paths, placed as GDI places them (a pen w wide covers x - w/2 ..
// x + (w-1)/2 of a line at x); their edges are smoothed.
#pragma once

#include "platform/common/CanvasDriver.h"
#include "platform/common/ThinLine.h"

namespace platform::web {

class WebCanvasDriver : public CanvasDriver {
public:
    void fillRect(const CanvasBox& box, std::uint32_t color) override;
    void moveTo(Point at) override;
    void line(Point from, Point to, const CanvasPen& pen) override;
    void rectangle(const CanvasBox& box, const CanvasTools& tools) override;
    void ellipse(const CanvasBox& box, const CanvasTools& tools) override;
    void roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) override;
    void polygon(const Point* points, std::size_t count, const CanvasTools& tools) override;

private:
    void thinLine(const CanvasPen& pen, Point from, Point to);
    void thinOutline(const CanvasPen& pen, const Point* corners, std::size_t count);
    void boxFigure(int kind, const CanvasBox& box, Size corner, const CanvasTools& tools);

    DashSteps dashes_;  // where a thin styled pen is in its pattern
};

}  // namespace platform::web
