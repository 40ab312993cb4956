// The static text's rules that are the same on every system: alignment values and
// the auto-size rule.
#include "platform/Label.h"

#include "platform/common/Backend.h"
#include "platform/common/LabelDriver.h"

namespace platform {

Label::Label(Control* parent)
    : Control(parent, DriverFollows{}), driver_(attachDriver(backend::newLabelDriver(*this))) {}

std::string Label::text() const { return driver_.text(); }

void Label::setText(std::string_view text) {
    driver_.setText(text);
    if (autoSize_) fitToText();
    driver_.textSettled();
}

void Label::setAlignment(std::uint8_t alignment) {
    alignment_ = alignment <= 2 ? alignment : 0;
    driver_.setAlignment(alignment_);
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) fitToText();
}

Point Label::textExtent(std::string_view text) const { return driver_.textExtent(text); }

void Label::fitToText() {
    Point extent = textExtent(text());
    // An italic text leans out of its advance width; Windows gives it one blank more.
    if (driver_.italic()) extent.x += textExtent(" ").x;
    setSize(extent.x + 1, extent.y + 1);
}

}  // namespace platform
