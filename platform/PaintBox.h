// A plain child control without text whose painting its owner does: whenever its
// area must be drawn (first showing, uncovering, resizing, a repaint request) the
// paint notification gets a canvas on the client area. The background is filled
// with the control's colour first unless the control is transparent, so that what
// lies below shows through.
#pragma once

#include <cstdint>

#include "platform/Callback.h"
#include "platform/Canvas.h"
#include "platform/Control.h"

namespace platform {

class PaintBoxDriver;

class PaintBox : public Control {
public:
    explicit PaintBox(Control* parent);

    // The brush colour a canvas starts with.
    std::uint32_t fillColor() const { return fillColor_; }
    void setFillColor(std::uint32_t color) { fillColor_ = color; }

    // Asks for a repaint; it comes from the message loop.
    void invalidate();

    Callback<void(PaintBox* sender, Canvas& canvas)> onPaint;

private:
    std::uint32_t fillColor_ = 0x00FFFFFF;
    PaintBoxDriver& driver_;
};

}  // namespace platform
