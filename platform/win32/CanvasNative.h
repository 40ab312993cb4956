// The system side of a canvas: the device context of one paint and the drawing
// state (pen, brush colour) it draws with.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Canvas.h"
#include "platform/win32/Dpi.h"

namespace platform {

class Canvas::Native {
public:
    Native(HDC target, std::uint32_t brushColor) : dc(target), brush(brushColor) {}

    HDC dc;
    std::uint32_t penColor = 0;
    std::int32_t penWidth = 1;
    std::uint8_t penStyle = penStyle::solid;
    std::uint32_t brush;
    // The program draws in logical pixels; the device context is scaled by dpi / 96.
    int dpi = win32::logicalDpi;
};

}  // namespace platform
