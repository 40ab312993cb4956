// The push button's settings, kept the same on every system; the backend's driver
// shows them. Enter's click of the default button is a rule of ControlEvents.
#include "platform/Button.h"

#include "platform/common/Backend.h"
#include "platform/common/ButtonDriver.h"

namespace platform {

Button::Button(Control* parent, std::string_view caption)
    : Control(parent, DriverFollows{}), driver_(attachDriver(backend::newButtonDriver(*this))) {
    setCaption(caption);
}

std::string Button::caption() const { return driver_.caption(); }

void Button::setCaption(std::string_view caption) { driver_.setCaption(caption); }

void Button::setDefault(bool isDefault) {
    default_ = isDefault;
    driver_.showDefault(isDefault);
}

void Button::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    driver_.setMultiLine(multiLine);
}

}  // namespace platform
