// The static text's rules that are the same on every system: alignment values and
// the auto-size rule.
#include "platform/Label.h"

#include "platform/common/Backend.h"
#include "platform/common/LabelDriver.h"

namespace platform {

namespace {
ControlDriver* makeLabelDriver(Control& self) { return backend::newLabelDriver(self); }
LabelDriver& labelDriver(const Label& label) { return dynamic_cast<LabelDriver&>(label.driver()); }
}  // namespace

Label::Label(Control* parent) : Control(parent, &makeLabelDriver) {}

std::string Label::text() const { return labelDriver(*this).text(); }

void Label::setText(std::string_view text) {
    labelDriver(*this).setText(text);
    if (autoSize_) fitToText();
    labelDriver(*this).textSettled();
}

void Label::setAlignment(std::uint8_t alignment) {
    alignment_ = alignment <= 2 ? alignment : 0;
    labelDriver(*this).setAlignment(alignment_);
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) fitToText();
}

Point Label::textExtent(std::string_view text) const { return labelDriver(*this).textExtent(text); }

void Label::fitToText() {
    Point extent = textExtent(text());
    // An italic text leans out of its advance width; Windows gives it one blank more.
    if (labelDriver(*this).italic()) extent.x += textExtent(" ").x;
    setSize(extent.x + 1, extent.y + 1);
}

}  // namespace platform
