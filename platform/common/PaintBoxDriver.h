// What a backend implements for an owner-painted control, beyond a control's. When
// its area must be drawn the backend hands ControlEvents::paint a canvas driver on
// the client area.
#pragma once

#include "platform/common/ControlDriver.h"

namespace platform {

class PaintBoxDriver : public virtual ControlDriver {
public:
    // Has the area drawn again from the message loop; a transparent control has what
    // lies below it drawn first.
    virtual void invalidate() = 0;
};

}  // namespace platform
