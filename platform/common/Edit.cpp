// The text field's rules that are the same on every system: positions clamped to
// the text, the settings it keeps, and the one change notification of every text
// the program sets. The backend's driver talks to the system's field.
#include "platform/Edit.h"

#include <algorithm>

#include "platform/common/Backend.h"
#include "platform/common/EditDriver.h"

namespace platform {

Edit::Edit(Control* parent, bool readOnly, std::uint8_t alignment)
    : Control(parent, DriverFollows{}),
      alignment_(knownAlignment(alignment)),
      readOnly_(readOnly),
      driver_(attachDriver(backend::newEditDriver(*this, readOnly_, alignment_))) {
    // A Windows edit box comes with a sunken edge.
    setExStyle(exStyle() | wsEx::clientEdge);
}

const std::string& Edit::text() const {
    if (!textRead_) {
        text_ = driver_.text();
        textRead_ = true;
    }
    return text_;
}

void Edit::setText(std::string_view text) {
    textRead_ = false;
    driver_.setText(text);
    // The change handlers mostly read the text just set (the code field's does).
    textRead_ = driver_.holdsTextAsSet(text);
    if (textRead_) text_.assign(text);
    onChange(this);
}

std::int32_t Edit::caret() const { return driver_.selection().start; }

void Edit::setCaret(std::int32_t position) {
    driver_.setCaret(std::clamp(position, 0, driver_.textLength()));
}

void Edit::setSelection(std::int32_t start, std::int32_t length) {
    const std::int32_t textLength = driver_.textLength();
    const std::int32_t from = std::clamp(start, 0, textLength);
    driver_.setSelection(from, std::clamp(length, 0, textLength - from));
}

std::int32_t Edit::selectionLength() const { return driver_.selection().length; }

void Edit::setMaxLength(std::int32_t length) {
    maxLength_ = std::max(length, 0);
    driver_.setMaxLength(maxLength_);
}

void Edit::setPassword(bool password) {
    password_ = password;
    driver_.setPassword(password);
}

}  // namespace platform
