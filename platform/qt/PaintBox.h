// The Qt driver of an owner-painted control, on a QFrame.
#pragma once

#include "platform/common/PaintBoxDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

class QtPaintBoxDriver : public WidgetDriver, public PaintBoxDriver {
public:
    explicit QtPaintBoxDriver(Control& control);

    void applyStyles() override;
    void invalidate() override;
};

}  // namespace platform::qt
