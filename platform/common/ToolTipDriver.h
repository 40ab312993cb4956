// What a backend implements for a tooltip: a popup that shows the given look and
// text at the given place, shown and hidden on command. When it shows and hides
// (the show delay, the show time, the pointer leaving, a button, the wheel, a key)
// is decided by the common code (platform/common/ToolTip.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Control.h"
#include "platform/Geometry.h"

namespace platform {

// Everything the popup shows. Texts are code page 1251.
struct ToolTipLook {
    std::string text;
    std::string title;           // a line above the text; empty for none
    std::int32_t titleIcon = 0;  // 0 none, 1 information, 2 warning, 3 error
    FontDesc font;               // no name, height or style: the system's tooltip font
    std::uint32_t textColor = 0;
    std::uint32_t backColor = 0;
    // The common code keeps the timing; a system tooltip that has delays of its own
    // is given these, so that it reports the tip's delays.
    std::int32_t showDelay = 0;
    std::int32_t showTime = 0;
    std::int32_t maxWidth = -1;  // the width the text wraps at; -1 no limit
    std::int32_t margin = 0;     // between the text and the edge
    bool balloon = false;        // rounded, pointing at the place, instead of a plain box
};

class ToolTipDriver {
public:
    virtual ~ToolTipDriver() = default;

    // The look from now on, also of a popup that shows now.
    virtual void setLook(const ToolTipLook& look) = 0;
    // Shows the popup just below `point` (screen coordinates). `underPointer`: the
    // point is where the pointer is, and the popup stands clear of it.
    virtual void show(Point point, bool underPointer) = 0;
    // A popup that shows now goes below this point.
    virtual void moveTo(Point point) = 0;
    virtual void hide() = 0;
    // Whether the popup is on the screen.
    virtual bool showing() const = 0;
};

}  // namespace platform
