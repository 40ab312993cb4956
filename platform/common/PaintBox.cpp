// The owner-painted control: the backend's driver asks for repaints and hands each
// paint to ControlEvents::paint, which gives the owner a canvas.
#include "platform/PaintBox.h"

#include "platform/common/Backend.h"
#include "platform/common/PaintBoxDriver.h"

namespace platform {

PaintBox::PaintBox(Control* parent)
    : Control(parent, DriverFollows{}), driver_(attachDriver(backend::newPaintBoxDriver(*this))) {}

void PaintBox::invalidate() { driver_.invalidate(); }

}  // namespace platform
