// A drawing surface with the conventions of the Windows graphics interface: the
// origin is the top-left pixel of the client area, x grows to the right and y
// downward; a line paints from its start up to but not including its end point; a
// box (left, top, right, bottom) covers the pixels left .. right - 1 and
// top .. bottom - 1. Closed figures are filled with the brush and outlined with the
// pen, lines use the pen only. Nothing is antialiased. Colours are 0x00BBGGRR or
// system colours, resolved when drawn.
//
// A pen of width 1 or less is one pixel wide and styled with the dash patterns of
// the toolkit; a wider pen is centred on the figure's edge with round ends, so a
// box (w/2, w/2, W - w/2, H - w/2) drawn with a pen w wide reaches the edges of a
// W x H area exactly. Style 6 keeps the whole pen inside the box. With style 5
// (no pen) a box figure is filled one pixel short on the right and at the bottom,
// where the pen would have been.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Message.h"

namespace platform {

namespace penStyle {
inline constexpr std::uint8_t solid = 0;
inline constexpr std::uint8_t dash = 1;
inline constexpr std::uint8_t dot = 2;
inline constexpr std::uint8_t dashDot = 3;
inline constexpr std::uint8_t dashDotDot = 4;
inline constexpr std::uint8_t none = 5;
inline constexpr std::uint8_t insideFrame = 6;
}  // namespace penStyle

class CanvasDriver;
struct CanvasPen;
struct CanvasTools;

class Canvas {
public:
    // Only the layer makes canvases: on the surface of one paint, starting with that
    // brush colour.
    Canvas(CanvasDriver& driver, std::uint32_t brushColor) : driver_(driver), brush_(brushColor) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Styles above 6 draw like 0.
    void setPen(std::uint32_t color, std::int32_t width, std::uint8_t style);
    void setBrushColor(std::uint32_t color);
    std::uint32_t brushColor() const;

    // Fills the box with the brush; the pen is not used.
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void moveTo(std::int32_t x, std::int32_t y);
    // Draws from the current position to (x, y), leaving out (x, y), which becomes
    // the current position.
    void lineTo(std::int32_t x, std::int32_t y);
    void rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Corners are arcs of an ellipse ellipseWidth wide and ellipseHeight high.
    void roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::int32_t ellipseWidth, std::int32_t ellipseHeight);
    // Closed from the last point back to the first; filled with the alternate rule.
    void polygon(const Point* points, std::size_t count);

private:
    CanvasPen pen() const;
    CanvasTools tools() const;

    CanvasDriver& driver_;
    std::uint32_t penColor_ = 0;
    std::int32_t penWidth_ = 1;
    std::uint8_t penStyle_ = penStyle::solid;
    std::uint32_t brush_;
    Point position_;  // where the next line starts
};

}  // namespace platform
