// The Qt driver of a canvas: draws on the QPainter of one paint.
#pragma once

#include <QPainter>
#include <cstdint>

#include "platform/common/CanvasDriver.h"
#include "platform/common/ThinLine.h"

namespace platform::qt {

class QtCanvasDriver : public CanvasDriver {
public:
    explicit QtCanvasDriver(QPainter& painter);

    void fillRect(const CanvasBox& box, std::uint32_t color) override;
    void moveTo(Point at) override;
    void line(Point from, Point to, const CanvasPen& pen) override;
    void rectangle(const CanvasBox& box, const CanvasTools& tools) override;
    void ellipse(const CanvasBox& box, const CanvasTools& tools) override;
    void roundRect(const CanvasBox& box, Size corner, const CanvasTools& tools) override;
    void polygon(const Point* points, std::size_t count, const CanvasTools& tools) override;

private:
    enum class Figure { rectangle, ellipse, roundRect };

    void thinLine(const CanvasPen& pen, Point from, Point to);
    void thinOutline(const CanvasPen& pen, const Point* corners, std::size_t count);
    void boxFigure(Figure figure, const CanvasBox& box, double radiusX, double radiusY,
                   const CanvasTools& tools);

    QPainter& painter_;
    DashSteps dashes_;  // where a thin styled pen is in its pattern
};

}  // namespace platform::qt
