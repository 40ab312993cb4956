// The toolkit side of a canvas: the painter it draws with and the drawing state
// (pen, brush, current position) of one paint.
#pragma once

#include <QPainter>
#include <cstdint>

#include "platform/Canvas.h"

namespace platform {

class Canvas::Native {
public:
    Native(QPainter& target, std::uint32_t brushColor) : painter(target), brush(brushColor) {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    QPainter& painter;
    std::uint32_t penColor = 0;
    std::int32_t penWidth = 1;
    std::uint8_t penStyle = penStyle::solid;
    std::uint32_t brush;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dashStep = 0;  // where a thin styled pen is in its pattern
};

}  // namespace platform
