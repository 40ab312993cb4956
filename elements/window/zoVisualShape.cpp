// The shape's paint handler. The figures are given in the coordinates of the
// Windows graphics interface (a line leaves out its end point, a box its right
// column and bottom row), which the platform's canvas keeps. Only the tip of an
// arrow and the boxes of the ellipse, rectangle and rounded rectangle stay half a
// pen width off the edge; the triangles and plain lines ignore the pen width.
#include "elements/window/zoVisualShape.h"

#include <array>

TZOVisualShape::TZOVisualShape(platform::Control* parentControl) : TZOWin(parentControl) {}

TZOVisualShape::~TZOVisualShape() {
    if (!controlGone && control != nullptr) static_cast<platform::PaintBox*>(control)->onPaint = {};
}

void TZOVisualShape::init() {
    auto* box = new platform::PaintBox(ParentControl);
    adoptControl(box);
    box->setFillColor(FillColor);
    box->invalidate();
    box->onPaint = platform::bind<&TZOVisualShape::paint>(this);
    TZOWin::init();
}

void TZOVisualShape::paint(platform::PaintBox* sender, platform::Canvas& canvas) {
    canvas.setBrushColor(sender->color());
    if (!sender->transparent())
        canvas.fillRect(0, 0, sender->clientWidth(), sender->clientHeight());
    canvas.setPen(PenColor, PenWidth, PenStyle);
    canvas.setBrushColor(FillColor);

    // Sizes of real controls are far from the 32-bit range, so the sums below
    // cannot overflow.
    const std::int32_t w = sender->width();
    const std::int32_t h = sender->height();
    const std::int32_t half = PenWidth / 2;
    using Vertex = platform::Point;
    const auto triangle = [&canvas](Vertex a, Vertex b, Vertex c) {
        const std::array<Vertex, 3> points{a, b, c};
        canvas.polygon(points.data(), points.size());
    };
    switch (Kind) {
        case 0:  // arrow pointing right
            canvas.moveTo(0, h / 2);
            canvas.lineTo(w - half, h / 2);
            canvas.lineTo(w - 1 - h / 2, h - 1);
            canvas.moveTo(w - half, h / 2);
            canvas.lineTo(w - 1 - h / 2, 0);
            break;
        case 1:  // arrow pointing left
            canvas.moveTo(w - 1, h / 2);
            canvas.lineTo(half, h / 2);
            canvas.lineTo(h / 2, h - 1);
            canvas.moveTo(half, h / 2);
            canvas.lineTo(h / 2, 0);
            break;
        case 2:  // arrow pointing up
            canvas.moveTo(w / 2, h - 1);
            canvas.lineTo(w / 2, half);
            canvas.lineTo(0, w / 2);
            canvas.moveTo(w / 2, half);
            canvas.lineTo(w - 1, w / 2);
            break;
        case 3:  // arrow pointing down
            canvas.moveTo(w / 2, 0);
            canvas.lineTo(w / 2, h - half);
            canvas.lineTo(0, h - 1 - w / 2);
            canvas.moveTo(w / 2, h - half);
            canvas.lineTo(w - 1, h - 1 - w / 2);
            break;
        case 4:
            canvas.ellipse(half, half, w - half, h - half);
            break;
        case 5:
            canvas.moveTo(0, h / 2);
            canvas.lineTo(w - 1, h / 2);
            break;
        case 6:
            canvas.moveTo(w / 2, 0);
            canvas.lineTo(w / 2, h - 1);
            break;
        case 7:
            canvas.rectangle(half, half, w - half, h - half);
            break;
        case 8:
            canvas.roundRect(half, half, w - half, h - half, w / 4, h / 4);
            break;
        case 9:
            triangle({w / 2, 0}, {w - 1, h - 1}, {0, h - 1});
            break;
        case 10:
            triangle({0, 0}, {w - 1, 0}, {w / 2, h - 1});
            break;
        case 11:
            triangle({0, h / 2}, {w - 1, 0}, {w - 1, h - 1});
            break;
        case 12:
            triangle({0, 0}, {w - 1, h / 2}, {0, h - 1});
            break;
        default:
            break;
    }
}
