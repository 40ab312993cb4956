// What a backend implements for a push button, beyond a control's. The common body
// keeps the button's settings; Enter's click of the default button is a rule of
// ControlEvents.
#pragma once

#include <string>
#include <string_view>

#include "platform/common/ControlDriver.h"

namespace platform {

class ButtonDriver : public virtual ControlDriver {
public:
    virtual std::string caption() const = 0;  // code page 1251
    virtual void setCaption(std::string_view caption) = 0;
    // Draws the button as its window's default button, or not.
    virtual void showDefault(bool isDefault) = 0;
    // Wraps a caption that does not fit on one line at blanks, or not.
    virtual void setMultiLine(bool multiLine) = 0;
};

}  // namespace platform
